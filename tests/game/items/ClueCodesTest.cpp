// The keypad puzzle holds together: every padlock in the shipped scenes opens with the code that
// its clue note describes, worked out from the dates of the laptop's profile files, and the
// notes and files agree in every language. An edit of a note, a date or a code that breaks the
// puzzle fails here.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/Texts.h"

namespace {

using game::Texts;

struct Date {
    std::string year, month, day;
};

// The dates of a profile body in the order they appear, written YYYY-MM-DD in every language.
std::vector<Date> datesIn(std::string_view text) {
    static const std::regex iso(R"((\d{4})-(\d{2})-(\d{2}))");
    std::vector<Date> dates;
    for (auto it = std::cregex_iterator(text.data(), text.data() + text.size(), iso);
         it != std::cregex_iterator(); ++it)
        dates.push_back({(*it)[1], (*it)[2], (*it)[3]});
    return dates;
}

/// One keypad gate or locker, the clue note that describes its code, the profile page with the
/// dates, and the rule of the note.
struct Clue {
    int gate;     // numberofgate of the padlock; -1 for a locker, known by its object id
    int note;     // Whichnotes number
    int profile;  // Filecode page
    std::function<std::string(const std::vector<Date>&)> code;
    std::string locker = {};  // object id of a locker's padlock
};

const std::vector<Clue>& clues() {
    static const std::vector<Clue> table = {
        // Sella Tolvane: her birth year.
        {0, 0, 3, [](const std::vector<Date>& d) { return d.at(0).year; }},
        // Dr. Vessaly, the ground-floor gate: the first two digits of her birthday, then the last
        // two of her birth year.
        {1, 1, 0, [](const std::vector<Date>& d) { return d.at(0).month + d.at(0).year.substr(2); }},
        // Dr. Orlenby: D, the fourth letter, for doctor, then his birth year.
        {2, 2, 1, [](const std::vector<Date>& d) { return "4" + d.at(0).year; }},
        // Harlan Prenwick: his daughter's birth month and day, then his wife's birth year.
        {3, 3, 2, [](const std::vector<Date>& d) { return d.at(1).month + d.at(1).day + d.at(2).year; }},
        // Dr. Vessaly's staff locker by the ground-floor gate: her birth year alone.
        {-1, 1, 0, [](const std::vector<Date>& d) { return d.at(0).year; }, "padlockStaffLocker"},
    };
    return table;
}

const Clue* clueOfGate(int gate) {
    for (const Clue& c : clues())
        if (c.locker.empty() && c.gate == gate) return &c;
    return nullptr;
}

const Clue* clueOfLocker(const std::string& id) {
    for (const Clue& c : clues())
        if (c.locker == id) return &c;
    return nullptr;
}

std::string codeOf(const Clue& c) {
    return c.code(datesIn(Texts::ProfileBodies[c.profile].forms[0]));
}

std::string codeOfGate(int gate) {
    return codeOf(*clueOfGate(gate));
}

// The person's name as the profile title gives it, without the label and the doctor's title.
std::string nameIn(std::string_view title) {
    std::string name(title);
    for (const char* colon : {"：", ": "}) {
        const size_t at = name.find(colon);
        if (at != std::string::npos) name = name.substr(at + std::string(colon).size());
    }
    for (const char* honorific : {"Dr. ", "доктор ", "医師", "医生", " 박사"}) {
        const size_t at = name.find(honorific);
        if (at != std::string::npos) name.erase(at, std::string(honorific).size());
    }
    return name;
}

TEST(ClueCodes, EveryLanguageGivesTheSameDates) {
    for (int page = 0; page < 4; ++page) {
        const std::vector<Date> english = datesIn(Texts::ProfileBodies[page].forms[0]);
        EXPECT_FALSE(english.empty()) << "profile " << page << " has no date of birth";
        for (int language = 1; language < 5; ++language) {
            const std::vector<Date> other =
                datesIn(Texts::ProfileBodies[page].forms[static_cast<size_t>(language)]);
            ASSERT_EQ(other.size(), english.size()) << "profile " << page << ", language " << language;
            for (size_t i = 0; i < english.size(); ++i) {
                EXPECT_EQ(other[i].year + other[i].month + other[i].day,
                          english[i].year + english[i].month + english[i].day)
                    << "profile " << page << ", language " << language << ", date " << i;
            }
        }
    }
}

TEST(ClueCodes, EachNoteNamesThePersonOfItsProfileInEveryLanguage) {
    for (const Clue& clue : clues()) {
        for (int language = 0; language < 5; ++language) {
            const auto l = static_cast<size_t>(language);
            const std::string name = nameIn(Texts::ProfileTitles[clue.profile].forms[l]);
            EXPECT_NE(Texts::ClueNotes[clue.note].forms[l].find(name), std::string::npos)
                << "note " << clue.note << " in language " << language << " does not name " << name;
        }
    }
}

TEST(ClueCodes, TheHintsThatGiveDigitsAgreeWithTheCodes) {
    // Orlenby's note guesses the leading digits in every language.
    const std::string orlenby = codeOfGate(2);
    for (const std::string_view form : Texts::ClueNotes[2].forms)
        EXPECT_NE(form.find(orlenby.substr(0, 2)), std::string::npos) << form;
    // Vessaly's birthday reads the same day-first or month-first, so "the first two digits of
    // her birthday" cannot be read two ways.
    const Date vessaly = datesIn(Texts::ProfileBodies[0].forms[0]).at(0);
    EXPECT_EQ(vessaly.month, vessaly.day);
    // Prenwick's page gives his own date, his daughter's and his wife's.
    EXPECT_EQ(datesIn(Texts::ProfileBodies[2].forms[0]).size(), 3u);
}

/// A padlock as a shipped scene file sets it up (defaults where a field is not given).
struct ShippedPadlock {
    std::string where;
    std::string id;
    std::string code = "27365";
    int length = 5;
    int gate = 0;
};

void collectPadlocks(const nlohmann::json& object, const std::string& file,
                     std::vector<ShippedPadlock>& out) {
    if (!object.is_object()) return;
    for (const auto& component : object.value("components", nlohmann::json::array())) {
        if (component.value("class", "") != "Padlock") continue;
        ShippedPadlock p;
        p.id = object.value("id", "");
        p.where = file + ": " + object.value("id", object.value("name", "?"));
        const nlohmann::json fields = component.value("fields", nlohmann::json::object());
        p.code = fields.value("correctPasscode", p.code);
        p.length = fields.value("maxInputLength", p.length);
        p.gate = fields.value("numberofgate", p.gate);
        out.push_back(p);
    }
    for (const auto& child : object.value("children", nlohmann::json::array()))
        collectPadlocks(child, file, out);
    if (object.contains("object")) collectPadlocks(object["object"], file, out);  // templates, prefabs
}

std::vector<ShippedPadlock> shippedPadlocks() {
    std::vector<ShippedPadlock> padlocks;
    const std::filesystem::path scenes = std::filesystem::path(NW_SOURCE_DIR) / "content/scenes";
    for (const auto& entry : std::filesystem::recursive_directory_iterator(scenes)) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        const nlohmann::json file = nlohmann::json::parse(in, nullptr, false);
        if (file.is_discarded()) continue;  // the scene loader's own tests report broken files
        const std::string name = entry.path().filename().string();
        for (const auto& o : file.value("objects", nlohmann::json::array()))
            collectPadlocks(o, name, padlocks);
        for (const auto& t : file.value("templates", nlohmann::json::array()))
            collectPadlocks(t, name, padlocks);
        if (file.contains("object")) collectPadlocks(file["object"], name, padlocks);
    }
    return padlocks;
}

TEST(ClueCodes, EveryShippedPadlockOpensWithTheCodeOfItsClue) {
    for (const ShippedPadlock& padlock : shippedPadlocks()) {
        SCOPED_TRACE(padlock.where);
        const bool locker = padlock.gate < 0 || padlock.gate > 3;  // moves no gate counter
        const Clue* clue = locker ? clueOfLocker(padlock.id) : clueOfGate(padlock.gate);
        ASSERT_NE(clue, nullptr) << (locker ? "the locker " + padlock.id
                                            : "gate " + std::to_string(padlock.gate))
                                 << " has no clue note";
        EXPECT_EQ(padlock.code, codeOf(*clue));
        EXPECT_EQ(static_cast<size_t>(padlock.length), padlock.code.size())
            << "the input is compared at maxInputLength characters, so another length never opens";
    }
}

TEST(ClueCodes, TheCodesAreDigitsAndDifferFromEachOther) {
    std::vector<std::string> codes;
    for (const Clue& clue : clues()) codes.push_back(codeOf(clue));
    for (size_t i = 0; i < codes.size(); ++i) {
        EXPECT_TRUE(std::regex_match(codes[i], std::regex(R"(\d{4,8})"))) << codes[i];
        for (size_t j = i + 1; j < codes.size(); ++j) EXPECT_NE(codes[i], codes[j]);
    }
}

}  // namespace
