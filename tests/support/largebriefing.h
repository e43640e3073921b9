// Briefings at the editor's limits for the size tests and the benchmarks: all 256 actions of the
// three kinds in turn, every text of one size, and mission texts of another.
#pragma once

#include <cstddef>
#include <string>

#include "document/briefingdocument.h"

namespace veltrin::testing {

// A text of `size` bytes in lines of 78 characters ended by CR LF, as the multi-line boxes make
// them, of words with letters of Windows-1252 beyond ASCII in them.
inline std::string textLines(std::size_t size, char tag)
{
    static const std::string word = "Fj\xe4rden ";
    std::string text;
    text.reserve(size);
    while (text.size() < size) {
        const std::size_t column = text.size() % 80;
        text += column == 78 ? '\r' : column == 79 ? '\n' : column == 0 ? tag : word[column % word.size()];
    }
    return text;
}

// A text of `size` bytes on one line, as a one-line box holds it.
inline std::string textLine(std::size_t size, char tag)
{
    std::string text = textLines(size, tag);
    for (char& c : text)
        if (c == '\r' || c == '\n')
            c = ' ';
    return text;
}

inline BriefingDocument largeBriefing(std::size_t textSize, std::size_t missionTextSize)
{
    BriefingDocument d;
    while (d.AddAction()) {
    }
    for (int i = 0; i < BriefingDocument::Capacity; ++i) {
        BriefingAction& a = d.Actions[i];
        const char tag = static_cast<char>('A' + i % 26);
        a.Flavor = static_cast<std::uint8_t>(i % 3);
        a.Caption = textLine(textSize, tag);
        a.Text = textLines(textSize, tag);
        a.Slot = static_cast<std::uint8_t>(i % 3);
        a.Cut = textLine(textSize, tag);
        a.Sound = textLine(textSize, tag);
        a.Color = static_cast<std::uint8_t>(i % 3);
        a.Timer = static_cast<std::int16_t>(i * 100);
        a.X = static_cast<std::uint8_t>(i);
        a.Y = static_cast<std::uint8_t>(255 - i);
    }
    d.TerrainText = textLine(missionTextSize, 't');
    d.DescriptionText = textLines(missionTextSize, 'd');
    d.VictoryText = textLines(missionTextSize, 'v');
    d.DefeatText = textLines(missionTextSize, 'f');
    return d;
}

// 256 actions with 64 KB texts, and 10 MB mission texts.
inline BriefingDocument fullSizeBriefing() { return largeBriefing(64 * 1024, 10 * 1024 * 1024); }

}  // namespace veltrin::testing
