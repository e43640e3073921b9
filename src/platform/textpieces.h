// A file's text as a list of pieces: the document's own texts referred to where they lie, and the
// small parts between them (separators, numbers, quotes) copied into one buffer. The atomic writer
// hands the list to the system in one gather write, so a save of a hundred megabytes copies nothing.
#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace veltrin {

class TextPieces {
public:
    // Copies a small part into the list's own buffer.
    void copy(std::string_view part)
    {
        if (part.empty())
            return;
        if (!pieces_.empty() && pieces_.back().inJoints &&
            pieces_.back().offset + pieces_.back().size == joints_.size()) {
            pieces_.back().size += part.size();
        } else {
            pieces_.push_back({nullptr, joints_.size(), part.size(), true});
        }
        joints_ += part;
        size_ += part.size();
    }
    // Refers to a text that outlives the list (a text of the document): a short one is copied.
    void refer(const std::string& text)
    {
        if (text.size() < ReferFrom) {
            copy(text);
            return;
        }
        pieces_.push_back({text.data(), 0, text.size(), false});
        size_ += text.size();
    }
    // Keeps a text made for this file (a text with its quotes replaced) in the list.
    void keep(std::string text)
    {
        refer(owned_.emplace_back(std::move(text)));
    }

    std::size_t size() const { return size_; }
    // The pieces in order, valid while the list and the texts it refers to are unchanged.
    std::vector<std::string_view> views() const
    {
        std::vector<std::string_view> out;
        out.reserve(pieces_.size());
        for (const Piece& p : pieces_)
            out.emplace_back(p.inJoints ? joints_.data() + p.offset : p.data, p.size);
        return out;
    }
    // The whole text in one string.
    std::string joined() const
    {
        std::string out;
        out.reserve(size_);
        for (const std::string_view piece : views())
            out += piece;
        return out;
    }

private:
    // Below this a text is cheaper copied than given to the system as a piece of its own.
    static constexpr std::size_t ReferFrom = 4096;

    struct Piece {
        const char* data;  // a referred text, or nullptr for a part of joints_
        std::size_t offset;
        std::size_t size;
        bool inJoints;
    };
    std::vector<Piece> pieces_;
    std::string joints_;
    std::deque<std::string> owned_;  // a deque: its texts never move as it grows
    std::size_t size_ = 0;
};

}  // namespace veltrin
