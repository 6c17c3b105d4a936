// The user guide (docs/guide.html) against the program: every menu command and every talvoren-cli command is
// explained there, every command the guide names exists, and its links and anchors lead somewhere.

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "cli_run.h"
#include "shell/command_table.h"
#include "support/test_paths.h"

namespace talvoren {
namespace {

std::string guidePath() { return std::string(TALVOREN_SOURCE_DIR) + "/docs/guide.html"; }

/// The guide as a reader sees it: tags removed, the few entities the guide uses decoded, blanks folded.
std::string guideText(const std::string& html) {
  std::string text;
  bool inTag = false;
  for (char c : html) {
    if (c == '<') inTag = true;
    else if (c == '>') {
      inTag = false;
      text += ' ';
    } else if (!inTag) text += c;
  }
  const std::pair<const char*, const char*> entities[] = {
      {"&amp;", "&"}, {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&#39;", "'"}, {"&hellip;", "..."},
      {"&nbsp;", " "}, {"&mdash;", "-"}, {"&ndash;", "-"}, {"&rarr;", "->"}};
  for (const auto& [from, to] : entities) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + 1))
      text.replace(at, std::string(from).size(), to);
  }
  std::string folded;
  for (char c : text) {
    const bool blank = c == ' ' || c == '\n' || c == '\t' || c == '\r';
    if (blank && (folded.empty() || folded.back() == ' ')) continue;
    folded += blank ? ' ' : c;
  }
  return folded;
}

/// A menu label as the guide writes it: without the mnemonic's "&" and the trailing dots.
std::string shownLabel(std::string label) {
  std::string out;
  for (std::size_t i = 0; i < label.size(); ++i) {
    if (label[i] == '&') {
      if (i + 1 < label.size() && label[i + 1] == '&') out += '&', ++i;
      continue;
    }
    out += label[i];
  }
  while (!out.empty() && (out.back() == '.' || out.back() == ' ')) out.pop_back();
  if (out.size() >= 3 && out.compare(out.size() - 3, 3, "\xe2\x80\xa6") == 0) out.resize(out.size() - 3);
  return out;
}

/// The commands `talvoren-cli --help` lists.
std::set<std::string> cliCommands() {
  const test::CliRun help = test::runCli({"--help"});
  std::set<std::string> names;
  std::istringstream lines(help.out);
  std::string line;
  bool inList = false;
  while (std::getline(lines, line)) {
    if (line == "Commands:") {
      inList = true;
      continue;
    }
    if (!inList) continue;
    if (line.size() < 3 || line.compare(0, 2, "  ") != 0) break;
    names.insert(line.substr(2, line.find(' ', 2) - 2));
  }
  return names;
}

class Guide : public ::testing::Test {
 protected:
  void SetUp() override {
    html = test::readFileBytes(guidePath());
    ASSERT_FALSE(html.empty()) << guidePath();
    text = guideText(html);
  }
  std::string html;
  std::string text;
};

TEST_F(Guide, ExplainsEveryMenuCommand) {
  for (const CommandInfo& c : commandTable()) {
    if (c.label.empty() || c.menu.empty()) continue;  // keys, and Info!/Help! on the bar itself
    const std::string label = shownLabel(c.label);
    EXPECT_NE(text.find(label), std::string::npos) << "the guide never names the menu command \"" << label << "\"";
  }
}

TEST_F(Guide, ExplainsEveryCliCommandWithAnExample) {
  const std::set<std::string> names = cliCommands();
  ASSERT_GT(names.size(), 10u);
  for (const std::string& name : names) {
    EXPECT_NE(text.find("talvoren-cli " + name + " "), std::string::npos)
        << "the guide has no example of talvoren-cli " << name;
  }
}

TEST_F(Guide, NamesNoCommandThatDoesNotExist) {
  std::set<std::string> names = cliCommands();
  names.insert({"help", "--help", "--version"});
  // Commands are written as code; the prose may say "talvoren-cli does ...".
  const std::regex code(R"re(<(code|pre)>([\s\S]*?)</\1>)re");
  const std::regex use(R"(talvoren-cli\s+([a-z][a-z0-9-]*|--[a-z-]+))");
  int uses = 0;
  for (auto c = std::sregex_iterator(html.begin(), html.end(), code); c != std::sregex_iterator(); ++c) {
    const std::string inside = (*c)[2];
    for (auto it = std::sregex_iterator(inside.begin(), inside.end(), use); it != std::sregex_iterator(); ++it) {
      ++uses;
      const std::string name = (*it)[1];
      EXPECT_TRUE(names.count(name)) << "the guide names talvoren-cli " << name << ", which does not exist";
    }
  }
  EXPECT_GT(uses, 10);
}

TEST_F(Guide, LinksAndAnchorsLeadSomewhere) {
  std::set<std::string> ids;
  const std::regex id(R"re(\bid="([^"]+)")re");
  for (auto it = std::sregex_iterator(html.begin(), html.end(), id); it != std::sregex_iterator(); ++it) {
    EXPECT_TRUE(ids.insert((*it)[1]).second) << "the anchor " << (*it)[1] << " is there twice";
  }
  const std::regex ref(R"re(\b(href|src)="([^"]+)")re");
  const std::filesystem::path docs = std::filesystem::path(guidePath()).parent_path();
  int links = 0;
  for (auto it = std::sregex_iterator(html.begin(), html.end(), ref); it != std::sregex_iterator(); ++it) {
    const std::string target = (*it)[2];
    ++links;
    if (target.rfind("http://", 0) == 0 || target.rfind("https://", 0) == 0 || target.rfind("mailto:", 0) == 0)
      continue;
    if (target[0] == '#') {
      EXPECT_TRUE(ids.count(target.substr(1))) << "the link " << target << " has no anchor";
      continue;
    }
    const std::string file = target.substr(0, target.find('#'));
    EXPECT_TRUE(std::filesystem::exists(docs / file)) << "the link " << target << " leads to no file";
  }
  EXPECT_GT(links, 10);
}

TEST_F(Guide, EveryPictureHasATextAlternative) {
  const std::regex img(R"re(<img\b[^>]*>)re");
  for (auto it = std::sregex_iterator(html.begin(), html.end(), img); it != std::sregex_iterator(); ++it) {
    const std::string tag = (*it)[0];
    EXPECT_TRUE(std::regex_search(tag, std::regex(R"re(\balt="[^"]+")re"))) << tag << " has no text alternative";
  }
}

}  // namespace
}  // namespace talvoren
