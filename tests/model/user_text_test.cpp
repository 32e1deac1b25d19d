// Texts the core puts together at run time: the same Japanese as plain
// concatenation gave, and, through a translation, every pattern and part
// translated with the places filled in the translation's order.

#include "model/user_text.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace tekora {
namespace {

// A small stand-in for the English translation.
std::string english(std::string_view source) {
    static const std::map<std::string, std::string, std::less<>> kEnglish{
        {"%1の角の%2の三面体", "the %2 corner at %1"},
        {"%1・%2", "%1-%2"},
        {"白", "white"},
        {"赤", "red"},
        {"上・前", "up-front"},
        {"%1色が%2枚", "%2 %1"},
        {"%1が%2つ", "%1 %2 times"},
    };
    const auto found = kEnglish.find(source);
    return found == kEnglish.end() ? std::string(source) : found->second;
}

std::string unchanged(std::string_view source) {
    return std::string(source);
}

struct UserTextCase {
    const char* name;
    UserText text;
    const char* japanese;
    const char* english;
};

const UserTextCase kUserTextCases[] = {
    {"WholeText", UserText("白"), "白", "white"},
    {"NumberTextKeptAsItIs", UserText("白の%1 個目移動中").verbatim(" 2"), "白の 2 個目移動中",
     "白の 2 個目移動中"},
    {"PlacesReorderedByTheTranslation",
     UserText("%1の角の%2の三面体").arg("上・前").arg(UserText("%1・%2").arg("白").arg("赤")),
     "上・前の角の白・赤の三面体", "the white-red corner at up-front"},
    {"FullWidthCountInJapanesePlainInEnglish",
     UserText("%1色が%2枚").arg("白").count(24, CountStyle::FullWidth), "白色が２４枚", "24 white"},
    {"KanjiCountInJapanesePlainInEnglish",
     UserText("%1が%2つ").arg("赤").count(2, CountStyle::Kanji), "赤が二つ", "red 2 times"},
    {"KanjiBeyondNineFallsBackToDigits",
     UserText("%1が%2つ").arg("赤").count(12, CountStyle::Kanji), "赤が１２つ", "red 12 times"},
    // A pattern without a translation keeps the Japanese way of counting.
    {"CountUnderAnUntranslatedPattern",
     UserText("%1、%2").count(3, CountStyle::FullWidth).arg("白"), "３、白", "３、white"},
    // What a part brings in is not searched for places again; a place
    // without its part stays as written.
    {"PartsAreNotExpandedTwice", UserText("%1・%2").verbatim("%2").arg("白"), "%2・白", "%2-white"},
    {"PlaceWithoutAPart", UserText("%1・%2").arg("白"), "白・%2", "white-%2"},
    {"PercentSignsKept", UserText("%1%2％").arg("白").verbatim(" 40"), "白 40％", "white 40％"},
};

TEST(UserText, JapaneseAndTranslated) {
    for (const UserTextCase& c : kUserTextCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.text.japanese(), c.japanese);
        EXPECT_EQ(c.text.shown(unchanged), c.japanese) << "no translation: the Japanese";
        EXPECT_EQ(c.text.shown(english), c.english);
    }
}

TEST(UserText, EqualWhenMadeTheSameWay) {
    EXPECT_EQ(UserText("白"), UserText(std::string("白")));
    EXPECT_FALSE(UserText("%1").verbatim("白") == UserText("%1").arg("白"));
    EXPECT_FALSE(UserText("%1").count(2, CountStyle::Kanji) ==
                 UserText("%1").count(2, CountStyle::FullWidth));
}

}  // namespace
}  // namespace tekora
