/*
 * Runs askCodex against a shell script that takes the place of the command-line program. The
 * script records its arguments, its input, the schema and the permissions of the working folder,
 * then does what the test chose: write an answer, write none, or fail. The tests compare these
 * records with the exact request, and the result or error with the answer given.
 */
#include "bookings/suggestion.h"
#include "platform/file_info.h"
#include "support/testing.h"

namespace velmora {
namespace {

using namespace std::chrono_literals;
using namespace test;
using testing::HasSubstr;

constexpr Time ten = std::chrono::sys_days(2024y / 5 / 1) + 10h;

/// Puts a stand-in for the Codex CLI into the private home folder. It notes what it was given.
class Suggestion : public testing::Test {
protected:
    /// `ending` is shell text, with the answer's path in $answer.
    void install(const std::string& ending) const {
        // The numbers are places on the command line: $8 is the working folder, ${16} the schema
        // and ${18} the answer. They must follow if an argument is added or moved. Schema and
        // permissions are recorded during the run because the folder is gone once askCodex
        // returns.
        writeScript(program, "cd '" + notes.path().native() + R"('
            printf '%s\n' "$@" > arguments
            cat > input
            cp "${16}" schema
            stat -c %a "$8" > permissions
            answer=${18}
        )" + ending);
    }

    // The JSON stands in single quotes for the shell, so it must not contain an apostrophe.
    static std::string answering(const std::string& json) { return "echo '" + json + "' > \"$answer\""; }

    static std::string naming(const std::string& id) {
        // The extra field "more" shows that an answer may carry members that nobody asked for.
        return answering(R"({"event_id": ")" + id + R"(", "explanation": "Nearest", "uncertain": true, "more": 1})");
    }

    QStringList arguments() const {
        // Splitting at line ends would turn an argument with a line break into several, and empty
        // arguments are dropped. The expected count of 19 relies on neither occurring.
        return QString::fromStdString(readFile(notes / "arguments")).split('\n', Qt::SkipEmptyParts);
    }

    const TempFolder notes;
    // Calls without a list of candidates find the script here. It has to be declared before
    // `program`, which is built from its path.
    const ScopedRemoval installation{homeFolder() / ".npm-global"};
    const Path program = installation.path() / "bin/codex";
};

TEST_F(Suggestion, SendsBookingsOnlyAsInputAndReturnsTheAnswer) {
    install(naming("b:1.0"));
    // This title looks like an option, a shell substitution and a path, and contains a line break.
    // It may turn up in the input only, as a JSON string. The last field must not be sent at all.
    const std::vector<Booking> bookings{
        {"a:1.0", "--sandbox \"$(id)\"\n../Café", "Leeds", ten, ten + 1h, false, "Private title"},
        {"b:1.0", "Open house", "", ten - 10h, ten + 14h, true, "Work"}};

    // The 900 ms are cut off, so the recording starts at 10:00:00 in the request.
    EXPECT_EQ(askCodex(bookings, ten + 900ms, ten + 20min), (CodexMatch{"b:1.0", "Nearest", true}));

    // Index 7 counts from zero and is the script's $8.
    const QString folder = arguments().value(7);
    EXPECT_THAT(fileName(toPath(folder)).toStdString(), testing::MatchesRegex("vlm-match-[0-9A-F-]{36}"));
    EXPECT_EQ(arguments().join(' ').replace(folder, "F"),
              "exec --ignore-user-config --ephemeral --sandbox read-only --skip-git-repo-check -C F "
              "-c features.shell_tool=false --disable apps -c web_search=\"disabled\" "
              "--output-schema F/schema.json -o F/answer.json -");
    EXPECT_EQ(arguments().size(), 19);
    EXPECT_EQ(readFile(notes / "permissions"), "700\n");
    EXPECT_FALSE(entryExists(toPath(folder)));
    EXPECT_EQ(readFile(notes / "schema"), R"({"additionalProperties":false,"properties":{"event_id":{"type":"string"},)"
                                          R"("explanation":{"type":"string"},"uncertain":{"type":"boolean"}},)"
                                          R"("required":["event_id","explanation","uncertain"],"type":"object"})");

    const std::string input = readFile(notes / "input");
    // The instructions are a single line of 542 bytes and the JSON starts right after its line
    // break. A change to their wording means changing both numbers.
    ASSERT_EQ(input.find('\n'), 542);
    EXPECT_EQ(input.substr(543),
              R"({"candidate_bookings":[{"all_day":"false","end":"2024-05-01T11:00:00Z","id":"a:1.0",)"
              R"x("location":"Leeds","start":"2024-05-01T10:00:00Z","title":"--sandbox \"$(id)\"\n../Café"},)x"
              R"({"all_day":"true","end":"2024-05-02T00:00:00Z","id":"b:1.0","location":"",)"
              R"("start":"2024-05-01T00:00:00Z","title":"Open house"}],"recording_end":"2024-05-01T10:20:00Z",)"
              R"("recording_start":"2024-05-01T10:00:00Z","timezone":"UTC"})");
}

TEST_F(Suggestion, AcceptsOnlyAWholeAnswerAboutABookingThatWasSent) {
    // One more than is sent. The bookings do not differ in time, so they keep their order and b31
    // is the one left out.
    std::vector<Booking> bookings(31);
    for (size_t index = 0; index < bookings.size(); ++index)
        bookings[index].id = "b" + QString::number(index + 1);

    constexpr auto unknown = "Codex returned an unknown booking. Choose a booking manually.";
    // Identifiers are compared exactly, so B1 is not b1. The shell command "true" succeeds without
    // writing an answer. In the last case the answer is valid, but the exit status of 1 outweighs
    // it.
    const std::pair<std::string, const char*> cases[] = {
        {naming("b30"), "(nothing thrown)"},
        {naming(""), "(nothing thrown)"},
        {naming("b31"), unknown},
        {naming("B1"), unknown},
        {"true", "answer.json"},
        {answering("Sorry"), "The data is damaged"},
        {answering("[]"), "The data is damaged"},
        {answering(R"({"event_id": "b1", "explanation": ""})"), "“uncertain” is missing"},
        {answering(R"({"event_id": "b1", "explanation": "", "uncertain": "no"})"), "The data is damaged"},
        {naming("b1") + "; exit 1", "The helper could not complete this request."},
    };
    for (const auto& [ending, outcome] : cases) {
        SCOPED_TRACE(ending);
        install(ending);
        EXPECT_THAT(thrownBy([&] { askCodex(bookings, ten, ten); }), HasSubstr(outcome));
        // The working folder has to go after a failure as well as after a success.
        EXPECT_FALSE(entryExists(toPath(arguments().value(7))));
    }
}

TEST_F(Suggestion, PassesOverWhatCannotBeRun) {
    install(naming(""));
    const Path plainFile = writeFile(notes / "codex");
    EXPECT_EQ(thrownBy([&] {
                  askCodex({}, ten, ten, {notes / "missing", notes.path(), plainFile});
              }),
              "Codex CLI is unavailable. Choose a booking manually; the importer still works.");

    // A file that is not executable is skipped, and the next candidate is run.
    EXPECT_EQ(askCodex({}, ten, ten, {plainFile, program}).event_id, "");
    EXPECT_THAT(readFile(notes / "input"), HasSubstr(R"({"candidate_bookings":[],)"));
}

} // namespace
} // namespace velmora
