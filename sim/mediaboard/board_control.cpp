/*
 * Turns one text request into calls on the BoardModel and a BoardAnswer that tells how they went.
 * ApplyBoardRequest splits the text into words and picks a branch by the first word and, usually,
 * the exact word count, so a request of another shape ends in a refusal. The model decides whether
 * an action is possible; its false becomes a refusal here. Nothing in this code takes a lock, so
 * the caller must keep other threads off the model during a call.
 */
#include "sim/mediaboard/board_control.h"

#include <charconv>
#include <sstream>
#include <vector>

namespace sim::mediaboard {
namespace {

std::vector<std::string> Words(std::string_view text) {
  std::vector<std::string> words;
  std::istringstream in{std::string(text)};
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

// The whole word must be a number that fits 32 bits. from_chars takes no sign for an unsigned
// value and reports overflow, and the end test refuses a tail: "12" gives 12, while "-1", "12x"
// and "4294967296" fail.
bool Number(const std::string& word, std::uint32_t* value) {
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), *value);
  return error == std::errc() && end == word.data() + word.size();
}

BoardAnswer Ok(std::string text, bool played = false) { return {true, std::move(text), played}; }
// A refusal never carries played, so it cannot start the caller's ready delay.
BoardAnswer Refuse(std::string text) { return {false, std::move(text), false}; }

// words[0] is the verb that led here, so one body serves both media and its answers name the right
// one.
BoardAnswer MediumRequest(BoardModel& model, Source medium, const std::vector<std::string>& words) {
  if (words.size() != 2 || (words[1] != "insert" && words[1] != "remove")) {
    return Refuse(words[0] + ": insert or remove");
  }
  model.SetInserted(medium, words[1] == "insert");
  return Ok(words[0] + (words[1] == "insert" ? " inserted" : " removed"));
}

BoardAnswer Ipod(BoardModel& model, const std::vector<std::string>& words) {
  std::uint32_t value = 0;
  // A bare "ipod" has no words[1]; the size test keeps the read in range, and such a request then
  // fails every branch below.
  const std::string verb = words.size() > 1 ? words[1] : "";
  if (words.size() == 2 && (verb == "on" || verb == "off")) {
    model.SetIpodConnected(verb == "on");
    return Ok(verb == "on" ? "iPod connected" : "iPod disconnected");
  }
  if (words.size() == 2 && verb == "back") return model.IpodBack() ? Ok("iPod back") : Refuse("iPod: at the top");
  // Number stands before the range test, so value is compared only after it has been filled. A
  // status of 3 falls through to the last refusal.
  if (words.size() == 3 && verb == "control" && Number(words[2], &value) && value <= 2) {
    model.SetIpodControl(value);
    return Ok("iPod control status " + words[2]);
  }
  if (words.size() == 3 && verb == "audiobook" && Number(words[2], &value)) {
    model.SetIpodAudioBook(value);
    return Ok("iPod audiobook " + words[2]);
  }
  if (words.size() == 3 && verb == "page" && (words[2] == "next" || words[2] == "prev")) {
    return model.IpodPage(words[2] == "next" ? 1 : -1) ? Ok("iPod page " + words[2]) : Refuse("iPod: no such page");
  }
  // ROW counts from 0 within the page shown, not within the whole list.
  if (words.size() == 3 && verb == "enter" && Number(words[2], &value)) {
    if (!model.IpodEnter(value)) return Refuse("iPod: no row " + words[2]);
    return Ok("iPod row " + words[2], model.Playing() && model.Selected() == Source::Ipod);
  }
  return Refuse("ipod: on, off, back, control 0..2, audiobook K, page next|prev or enter ROW");
}

}  // namespace

std::string DescribeBoard(const BoardModel& model) {
  std::string text = std::string("source ") + std::string(SourceName(model.Selected()));
  text += std::string("; usb ") + (model.Inserted(Source::Usb) ? "in" : "out");
  text += std::string("; sd ") + (model.Inserted(Source::Sd) ? "in" : "out");
  text += std::string("; ipod ") + (model.IpodConnected() ? "on" : "off");
  // The catalogues are filled only from a selected and inserted stick or card, so with any other
  // source the folder count is 0.
  const devices::media::State state = model.State();
  text += "; music folders " + std::to_string(state.catalogues[devices::media::kMusic].size());
  if (model.Playing()) {
    text += "; playing " + std::to_string(model.PlayCatalogue() + 1) + " " + std::to_string(model.PlayFolder()) + " " +
            std::to_string(model.PlayItem()) + " \"" + devices::media::NameText(state.playFileName) + "\"";
  } else {
    text += "; nothing plays";
  }
  text += "; status " + std::to_string(state.status);
  return text;
}

BoardAnswer ApplyBoardRequest(BoardModel& model, std::string_view request) {
  const std::vector<std::string> words = Words(request);
  if (words.empty()) return Refuse("an empty request");
  const std::string& verb = words[0];
  std::uint32_t value = 0;
  if (verb == "usb") return MediumRequest(model, Source::Usb, words);
  if (verb == "sd") return MediumRequest(model, Source::Sd, words);
  if (verb == "ipod") return Ipod(model, words);
  if (verb == "root") {
    // The name is cut from the raw request, since the split words would lose the spaces inside it:
    // "root My  Music" keeps both. The first "root" found is the verb itself, as only white space
    // can stand before it.
    const std::size_t at = request.find("root") + 4;
    std::string name(request.substr(at));
    while (!name.empty() && name.front() == ' ') name.erase(name.begin());
    while (!name.empty() && (name.back() == ' ' || name.back() == '\n' || name.back() == '\r')) name.pop_back();
    model.SetRootName(name);
    return Ok(name.empty() ? "the root is unnamed" : "the root is named " + name);
  }
  if (verb == "codepage" && words.size() == 2 && Number(words[1], &value)) {
    model.SetCodePage(value);
    return Ok("code page " + words[1]);
  }
  if (verb == "select" && words.size() == 2) {
    const auto source = SourceNamed(words[1]);
    // An unknown word and an absent source get different refusals. The model accepts disc and none
    // without a presence check.
    if (!source) return Refuse("select: usb, sd, ipod, disc or none");
    if (!model.Select(*source)) return Refuse("select: " + words[1] + " is not there");
    return Ok("selected " + words[1]);
  }
  // "play first" plays the medium's first music file, "play first video" its first video file.
  if (verb == "play" && words.size() >= 2 && words[1] == "first" &&
      (words.size() == 2 || (words.size() == 3 && words[2] == "video"))) {
    const bool video = words.size() == 3;
    const std::uint32_t catalogue = video ? devices::media::kVideo : devices::media::kMusic;
    const Medium* medium = model.PlayingMedium();
    const MediumCatalogue* files = medium ? &medium->catalogues[catalogue] : nullptr;
    // Without a playing medium files is null and the loop is skipped, which ends in the same
    // refusal as a medium without such files. Empty folders are passed over, so the item played
    // may be in a later folder.
    for (std::uint32_t folder = 0; files && folder < files->size(); ++folder) {
      if (!(*files)[folder].files.empty() && model.Play(catalogue, folder, 0)) {
        return Ok("playing " + std::to_string(catalogue + 1) + " " + std::to_string(folder) + " 0", true);
      }
    }
    return Refuse(video ? "play first video: no video file" : "play first: no music file");
  }
  if (verb == "playing" && words.size() == 1) {
    if (!model.Playing()) return Refuse("nothing plays");
    // Requests and answers count catalogues from 1, the model from 0. The third of five songs in
    // folder 0, lasting 200 seconds, reads "1 0 2 5 200".
    return Ok(std::to_string(model.PlayCatalogue() + 1) + " " + std::to_string(model.PlayFolder()) + " " +
              std::to_string(model.PlayItem()) + " " + std::to_string(model.FolderFiles()) + " " +
              std::to_string(model.PlayingSeconds()));
  }
  if (verb == "play" && words.size() == 4) {
    std::uint32_t catalogue = 0, folder = 0, item = 0;
    // The lower bound is tested before the subtraction below, as 0 - 1 would wrap to a huge index.
    // Folder and item are only parsed here; Play checks them against the medium.
    if (!Number(words[1], &catalogue) || !Number(words[2], &folder) || !Number(words[3], &item) || catalogue < 1 ||
        catalogue > 3) {
      return Refuse("play: CATALOGUE (1..3) FOLDER ITEM");
    }
    if (!model.Play(catalogue - 1, folder, item)) return Refuse("play: no such item");
    return Ok("playing " + words[1] + " " + words[2] + " " + words[3], true);
  }
  if ((verb == "next" || verb == "prev") && words.size() == 1) {
    if (!model.Step(verb == "next" ? 1 : -1)) return Refuse(verb + ": nothing plays");
    // A step starts an item anew, so it sets played and the ready delay runs again.
    return Ok("playing " + std::to_string(model.PlayFolder()) + " " + std::to_string(model.PlayItem()), true);
  }
  if (verb == "state" && words.size() == 1) return Ok(DescribeBoard(model));
  // Known verbs with wrong arguments, such as "codepage x", also end here. The echo is cut to 40
  // characters to keep the answer short.
  return Refuse("unknown request: " + std::string(request.substr(0, 40)));
}

}  // namespace sim::mediaboard
