#pragma once
// Publishing: the standings, the pairings of every paired round and who plays where, as a folder of static
// web pages that players read on their phones or on a screen in the playing hall.
//
// Entry points:
//   publishedPages(t)                  every page and the style sheet, as (file name, UTF-8 content)
//   publishTournament(t, folder, force)  writes them into the folder all at once (a new folder, then swapped)
//
// The pages are plain HTML5 with one shared style sheet: no script, nothing loaded from outside the folder.
// The output depends on the tournament alone (no clock), so publishing twice gives the same bytes.

#include <string>
#include <vector>

#include "model/tournament.h"
#include "platform/file_system.h"

namespace talvoren {

/// One file of a published folder.
struct PublishedFile {
  std::string name;     // plain file name, no folder ("standings.html")
  std::string content;  // UTF-8
};

/// The list of files the program leaves in a folder it published into, one name a line; its presence marks
/// the folder as one the program may write again.
inline constexpr const char* PublishManifestName = ".talvoren-publish";

/// index.html, standings.html, pairings-N.html for every round in which anybody is paired, players.html
/// (everybody in alphabetical order with this round's board), games.html (every player's games) and
/// style.css, in that order.
std::vector<PublishedFile> publishedPages(const Tournament& t);

/// Numbers of the rounds that have pairings (1-based, ascending).
std::vector<int> pairedRounds(const Tournament& t);

/// What became of a publishing run.
struct PublishOutcome {
  bool ok = false;
  std::vector<std::string> written;  // file names, in writing order
  std::string problem;               // why nothing (or not everything) was written, for a person to read
  bool foreignFiles = false;         // refused only because the folder holds files of somebody else's
  std::vector<std::string> foreign;  // those files' names, sorted
  bool otherTournament = false;      // refused only because the folder holds another tournament's pages
  std::string otherTitle;            // that tournament's title (UTF-8)
};

/// Writes the pages into `folder` (created when missing). Refuses a folder that holds files it did not write
/// (no manifest, or names the manifest does not list) unless `force`, and always refuses to write through a
/// link or over anything but a regular file, so no file outside the folder is touched. Pages of an earlier
/// publishing that are no longer part of it (a round given up) are removed.
/// Publishing is all or nothing: every page is written into a new folder first, which then replaces the old
/// one in one step (a folder that holds files of somebody else's gets the new pages by one rename each), so a
/// full disk leaves the published pages exactly as they were. The folder remembers whose pages it holds (the
/// tournament's file); the pages of another tournament are replaced only with `force` too.
PublishOutcome publishTournament(const Tournament& t, const std::string& folder, bool force);
/// The same on a given disk (tests make its writes fail).
PublishOutcome publishTournament(const Tournament& t, const std::string& folder, bool force, FileSystem& disk);

}  // namespace talvoren
