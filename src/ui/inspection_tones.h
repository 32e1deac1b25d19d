#pragma once
// The inspection's calls as short tones on the default sound output: one at
// 8 s, a higher one at 12 s. A computer without sound output stays silent.

#include <QByteArray>
#include <QObject>
#include <memory>

#include "practice/timer_events.h"

class QAudioSink;
class QBuffer;

namespace tekora {

class InspectionTones : public QObject {
    Q_OBJECT

  public:
    explicit InspectionTones(QObject* parent);
    ~InspectionTones() override;

    void setOn(bool on) { on_ = on; }
    bool on() const { return on_; }
    void play(practice::InspectionCall call);
    // How many tones were asked for while on (for the tests: a machine
    // without sound output plays none of them).
    int played() const { return played_; }

  private:
    bool on_ = true;
    int played_ = 0;
    std::unique_ptr<QAudioSink> sink_;
    QBuffer* buffer_ = nullptr;
    QByteArray sound_;
};

}  // namespace tekora
