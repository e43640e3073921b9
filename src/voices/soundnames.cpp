// Making sound names from a pattern.
#include "voices/soundnames.h"

#include <algorithm>
#include <map>
#include <set>

#include "compile/missionfolder.h"
#include "platform/filenames.h"
#include "platform/unicode.h"

namespace veltrin {

namespace {

// Windows-1252 letters to lower case: ASCII, the accented capitals and the four in 0x80-0x9F.
char lowerCp1252(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    if ((byte >= 'A' && byte <= 'Z') || (byte >= 0xC0 && byte <= 0xDE && byte != 0xD7))
        return static_cast<char>(byte + 0x20);
    switch (byte) {
    case 0x8A: return static_cast<char>(0x9A);
    case 0x8C: return static_cast<char>(0x9C);
    case 0x8E: return static_cast<char>(0x9E);
    case 0x9F: return static_cast<char>(0xFF);
    default: return c;
    }
}

bool unfitForFileName(char c)
{
    return static_cast<unsigned char>(c) < 32 || std::string_view("\\/:*?\"<>| ").find(c) != std::string_view::npos;
}

std::string twoDigits(int n)
{
    std::string digits = std::to_string(n);
    return digits.size() < 2 ? "0" + digits : digits;
}

struct Pattern {
    std::string_view text;
    bool numbered = false;  // holds <nn>

    // The name for a line; `number` goes in at <nn>, or, for a pattern without it, before the
    // extension when the name has to differ from the speaker's first one.
    std::string render(std::string_view mission, std::string_view speaker, int number, bool plain) const
    {
        std::string out;
        for (std::size_t at = 0; at < text.size();) {
            if (text.compare(at, 9, "<mission>") == 0) {
                out += mission;
                at += 9;
            } else if (text.compare(at, 9, "<speaker>") == 0) {
                out += speaker;
                at += 9;
            } else if (text.compare(at, 4, "<nn>") == 0) {
                out += twoDigits(number);
                at += 4;
            } else {
                out += text[at++];
            }
        }
        if (!numbered && !plain) {
            const auto dot = out.find_last_of('.');
            const auto slash = out.find_last_of("\\/");
            const auto place = dot != std::string::npos && (slash == std::string::npos || dot > slash) ? dot : out.size();
            out.insert(place, "_" + twoDigits(number));
        }
        return out;
    }
};

// What is wrong with a pattern, if anything.
std::optional<std::string> patternProblem(std::string_view pattern)
{
    if (pattern.find_first_not_of(" \t") == std::string_view::npos)
        return "The sound name pattern is empty.";
    std::string rest(pattern);
    for (const std::string_view placeholder : {"<mission>", "<speaker>", "<nn>"})
        for (auto at = rest.find(placeholder); at != std::string::npos; at = rest.find(placeholder))
            rest.erase(at, placeholder.size());
    if (rest.find_first_of("<>") != std::string::npos)
        return "The sound name pattern \"" + std::string(pattern) +
               "\" holds a < or > that is none of <mission>, <speaker> and <nn>.";
    for (const char c : rest)
        if (static_cast<unsigned char>(c) < 32 || std::string_view(":*?\"|").find(c) != std::string_view::npos)
            return "The sound name pattern \"" + std::string(pattern) +
                   "\" holds a character that a file name cannot hold.";
    const char first = pattern.front();
    if (first == '/' || first == '\\' || (pattern.size() > 1 && pattern[1] == ':') ||
        std::string("/" + rest + "/").find("/../") != std::string::npos ||
        std::string("\\" + rest + "\\").find("\\..\\") != std::string::npos)
        return "The sound name pattern \"" + std::string(pattern) +
               "\" names a file outside the mission folder.";
    return std::nullopt;
}

}  // namespace

std::string speakerOf(std::string_view cut)
{
    const auto first = cut.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return "unknown";
    cut = cut.substr(first, cut.find_last_not_of(" \t") - first + 1);
    if (const auto slash = cut.find_last_of("\\/"); slash != std::string_view::npos)
        cut = cut.substr(slash + 1);
    if (const auto dot = cut.find_last_of('.'); dot != std::string_view::npos && dot > 0)
        cut = cut.substr(0, dot);
    // A variant is an underscore and digits at the end: PARKER_1, PARKER_2 are one speaker.
    if (const auto underscore = cut.find_last_of('_');
        underscore != std::string_view::npos && underscore > 0 && underscore + 1 < cut.size() &&
        cut.find_first_not_of("0123456789", underscore + 1) == std::string_view::npos)
        cut = cut.substr(0, underscore);
    std::string speaker;
    for (const char c : cut)
        speaker += unfitForFileName(c) ? '_' : lowerCp1252(c);
    return speaker.empty() ? "unknown" : speaker;
}

std::string soundKey(std::string_view name)
{
    // Letter for letter as the sound lookup compares file names (sameNameIgnoringCase): Ä and ä
    // are one letter as much as A and a.
    std::u32string key = charactersOfFileName(name);
    for (char32_t& c : key)
        c = c == U'\\' ? U'/' : capitalOf(c);
    return utf8Of(key);
}

bool hasSoundName(std::string_view sound) { return sound.find_first_not_of(" \t") != std::string_view::npos; }

std::string missionOfProject(std::string_view projectPath)
{
    if (const auto slash = projectPath.find_last_of("\\/"); slash != std::string_view::npos)
        projectPath = projectPath.substr(slash + 1);
    if (projectPath.size() > 4) {
        std::string extension = soundKey(projectPath.substr(projectPath.size() - 4));
        if (extension == ".BRF")
            projectPath = projectPath.substr(0, projectPath.size() - 4);
    }
    return std::string(projectPath);
}

SoundNaming nameSounds(const BriefingDocument& document, std::string_view mission,
                       std::string_view pattern)
{
    SoundNaming naming;
    if ((naming.problem = patternProblem(pattern)))
        return naming;
    // The mission goes into the names as it is; a letter Windows-1252 has not reached it as '?'.
    // Its bytes are Windows-1252, which agrees with Unicode on every character a name cannot hold.
    if (pattern.find("<mission>") != std::string_view::npos &&
        std::any_of(mission.begin(), mission.end(),
                    [](char c) { return forbiddenInFileNames(static_cast<unsigned char>(c)); })) {
        naming.problem = "The mission's name \"" + std::string(mission) +
                         "\" holds a character that a file name cannot hold, so the sound names cannot; "
                         "give a pattern without <mission>, or a mission name without it.";
        return naming;
    }
    const Pattern p{pattern, pattern.find("<nn>") != std::string_view::npos};

    std::set<std::string> taken;
    std::map<std::string, int> linesOfSpeaker;
    for (int k = 0; k <= document.LastAction; ++k) {
        const BriefingAction& a = document.Actions[k];
        if (a.Flavor != FlavorDialogue)
            continue;
        ++linesOfSpeaker[speakerOf(a.Cut)];
        if (hasSoundName(a.Sound))
            taken.insert(soundKey(a.Sound));
    }

    std::map<std::string, int> place;
    for (int k = 0; k <= document.LastAction; ++k) {
        const BriefingAction& a = document.Actions[k];
        if (a.Flavor != FlavorDialogue)
            continue;
        const std::string speaker = speakerOf(a.Cut);
        const int number = ++place[speaker];
        if (hasSoundName(a.Sound))
            continue;
        // The line's own number first; a taken name goes on past the speaker's last line, so that
        // it never takes the name a later line of the same speaker is meant to get.
        std::string name = p.render(mission, speaker, number, true);
        for (int n = linesOfSpeaker[speaker] + 1; taken.count(soundKey(name)); ++n)
            name = p.render(mission, speaker, n, false);
        taken.insert(soundKey(name));
        naming.given.push_back({k, std::move(name)});
    }
    return naming;
}

void applySoundNames(BriefingDocument& document, const SoundNaming& naming)
{
    for (const GivenSound& g : naming.given)
        document.Actions[g.action].Sound = g.sound;
}

}  // namespace veltrin
