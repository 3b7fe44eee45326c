// Where Ctrl+F12 puts a screenshot: the pictures folder, else ~/Pictures, else the current
// folder, always a full path that the title can name.
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>

#include "frontends/window/screenshot_file.h"

namespace ashwicket::window {
namespace {

TEST(ScreenshotFolder, ThePicturesFolderElsePicturesAtHomeElseTheCurrentFolderInFull) {
  struct Case {
    const char* name;
    std::optional<std::string> picturesDir;
    std::optional<std::string> home;
    std::set<std::string> folders;  // the ones that exist
    std::string chosen;
  };
  const Case cases[] = {
      {"the pictures folder",
       "/home/p/Bilder",
       "/home/p",
       {"/home/p/Bilder", "/home/p/Pictures"},
       "/home/p/Bilder"},
      {"a pictures folder that is missing",
       "/home/p/Bilder",
       "/home/p",
       {"/home/p/Pictures"},
       "/home/p/Pictures"},
      {"a pictures folder that is home itself",
       "/home/p/",
       "/home/p",
       {"/home/p", "/home/p/Pictures"},
       "/home/p/Pictures"},
      {"no pictures folder anywhere", std::nullopt, "/home/p", {"/home/p"}, "/work/run"},
      {"no home", std::nullopt, std::nullopt, {}, "/work/run"},
  };
  for (const Case& c : cases) {
    FolderFacts facts;
    facts.picturesDir = c.picturesDir;
    facts.home = c.home;
    facts.isDirectory = [&](const std::string& path) { return c.folders.count(path) > 0; };
    facts.currentFolder = "/work/run";
    EXPECT_EQ(ChooseScreenshotFolder(facts), c.chosen) << c.name;
  }
}

}  // namespace
}  // namespace ashwicket::window
