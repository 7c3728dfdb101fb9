// Each port's header opens with a card of its features, one line each, "[X]" where the port has
// it and "[ ]" where not, naming in parentheses the Backend calls that give it. A card must
// agree with the header below it: a call named on an [X] line is overridden there, one on a
// [ ] line is left at Backend's default, and every call that has a default is on the card.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace {

std::string source(const std::string& path) {
    std::ifstream file(TARPOLINO_TEST_DIR "/../src/" + path);
    if (!file) {
        throw std::runtime_error("cannot read src/" + path);
    }
    return {std::istreambuf_iterator<char>(file), {}};
}

template <typename Each>
void eachMatch(const std::string& text, const std::regex& pattern, Each each) {
    for (auto m = std::sregex_iterator(text.begin(), text.end(), pattern);
         m != std::sregex_iterator(); ++m) {
        each(*m);
    }
}

// The calls Backend gives a body of its own: the ones a port may leave out.
std::set<std::string> defaultCalls() {
    const std::string backend = source("display/bgi/backend.h");
    const std::string body = backend.substr(backend.find("class Backend {"));
    std::set<std::string> calls;
    eachMatch(body.substr(0, body.find("\n};")),
              std::regex(R"(virtual [^;{]*?\b(\w+)\([^)]*\)[^;{]*\{)"),
              [&](const std::smatch& m) { calls.insert(m[1]); });
    return calls;
}

// The calls a header overrides.
std::set<std::string> overridden(const std::string& header) {
    std::set<std::string> calls;
    eachMatch(header, std::regex(R"(\b(\w+)\([^)]*\)[^;{]*\boverride\b)"),
              [&](const std::smatch& m) { calls.insert(m[1]); });
    return calls;
}

// Each call named on the card, and whether its line says [X].
std::map<std::string, bool> card(const std::string& header, std::string& problems) {
    std::map<std::string, bool> claims;
    eachMatch(header, std::regex(R"(\n// \[([X ])\] [^:\n]+:[^\n]*\(([\w, ]+)\)(?=\n))"),
              [&](const std::smatch& m) {
                  std::istringstream names(m[2]);
                  for (std::string name; std::getline(names >> std::ws, name, ',');) {
                      if (!claims.emplace(name, m[1] == "X").second) {
                          problems += name + " is on two lines; ";
                      }
                  }
              });
    return claims;
}

} // namespace

// The checks themselves catch a header whose card claims a call it leaves at the default, and
// one that overrides a call its card leaves unticked or leaves out.
TEST(FeatureCards, ACardDisagreeingWithItsHeaderIsFound) {
    const std::set<std::string> defaults = defaultCalls();
    ASSERT_TRUE(defaults.contains("speak") && defaults.contains("showMessageBox") &&
                !defaults.contains("open"))
        << "Backend's calls with a default not read";
    std::string problems;
    const auto claims = card("x\n// [X] Speech: said (speak)\n// [ ] Box: none (showMessageBox)\n"
                             "    void showMessageBox(const char* t) override;\n",
                             problems);
    EXPECT_TRUE(problems.empty());
    EXPECT_EQ(claims, (std::map<std::string, bool>{{"speak", true}, {"showMessageBox", false}}));
    EXPECT_EQ(
        overridden("    void showMessageBox(const char* t) override;\n"
                   "    void speak(const std::string& s,\n               Speech k) override;"),
        (std::set<std::string>{"showMessageBox", "speak"}));
}

TEST(FeatureCards, EachPortsCardAgreesWithWhatItsHeaderOverrides) {
    const std::set<std::string> defaults = defaultCalls();
    for (const char* path :
         {"display/ports/sdl/sdl_backend.h", "display/ports/win32/win32_backend.h",
          "display/ports/web/web_backend.h", "display/ports/headless/headless_backend.h"}) {
        const std::string header = source(path);
        std::string problems;
        const auto claims = card(header, problems);
        const std::set<std::string> overrides = overridden(header);
        for (const std::string& call : defaults) {
            const auto claim = claims.find(call);
            if (claim == claims.end()) {
                problems += call + " is not on the card; ";
            } else if (claim->second && !overrides.contains(call)) {
                problems += call + " is ticked but left at the default; ";
            } else if (!claim->second && overrides.contains(call)) {
                problems += call + " is unticked but overridden; ";
            }
        }
        for (const auto& [call, ticked] : claims) {
            if (!defaults.contains(call)) {
                problems += call + " is no call with a default; ";
            }
        }
        EXPECT_EQ(problems, "") << path;
    }
}
