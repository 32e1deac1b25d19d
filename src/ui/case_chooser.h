#pragma once
// The case trainer's choice of cases: a tab a set, each with a check box for
// the whole set, one for each orientation shape and one for each case with
// its picture. A header box shows "partly" while only some of its cases are
// chosen; a click on it chooses all of them, or none once all were.

#include <QTabWidget>
#include <map>
#include <string>
#include <vector>

#include "cases/case_sets.h"

class QCheckBox;

namespace tekora {

class CaseChooser : public QTabWidget {
    Q_OBJECT

  public:
    explicit CaseChooser(QWidget* parent = nullptr);

    // The chosen cases, set by set in the shown order.
    std::vector<const cases::Case*> chosenCases() const;
    std::vector<std::string> chosenCaseIds() const;
    // Chooses exactly these; identifiers of no case are passed over.
    void setChosenCaseIds(const std::vector<std::string>& ids);

    // The boxes, for tests and the end-to-end scripts' helpers.
    QCheckBox* caseBox(const std::string& caseId) const;
    QCheckBox* setBox(cases::CaseSet set) const;
    QCheckBox* shapeBox(cases::CaseSet set, const std::string& shape) const;

    // The tab of a set, and its title ("CLL", "EG-1").
    static int tabOf(cases::CaseSet set);
    static QString setTitle(cases::CaseSet set);

  signals:
    void chosenChanged();

  private:
    struct SetBoxes {
        QCheckBox* all = nullptr;
        std::map<std::string, QCheckBox*> shapes;
        std::vector<QCheckBox*> cases;  // in casesOf(set) order
    };

    QWidget* buildSetPage(cases::CaseSet set);
    void chooseAll(cases::CaseSet set, const std::string* shape, bool chosen);
    void showHeaders(cases::CaseSet set);

    std::map<cases::CaseSet, SetBoxes> boxes_;
    std::map<std::string, QCheckBox*> byId_;
};

}  // namespace tekora
