// One Hunspell dictionary: a language's .aff and .dic files found in the dictionary folders, asked
// about UTF-8 words whatever the dictionary's own encoding.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace veltrin {

// The folders dictionaries are looked for in, in order: dictionaries/ in the program folder (an
// installed copy brings its own), then the system's.
std::vector<std::string> dictionaryFolders(const std::string& programFolder);

// The dictionary that serves a language code: "de_DE" itself, or for a bare language ("de") the
// one of its main country (de_DE, pl_PL; en_US for "en"), else the first of the language found.
// Its name and the path without extension, or no value when no folder holds one.
struct DictionaryFiles {
    std::string name;  // "de_DE"
    std::string base;  // "/usr/share/hunspell/de_DE"
};
std::optional<DictionaryFiles> findDictionary(std::string_view language,
                                              const std::vector<std::string>& folders);

class Dictionary {
public:
    // The dictionary for a language, or nullptr when none is found or it cannot be read.
    static std::unique_ptr<Dictionary> open(std::string_view language,
                                            const std::vector<std::string>& folders);
    ~Dictionary();
    Dictionary(const Dictionary&) = delete;
    Dictionary& operator=(const Dictionary&) = delete;

    const std::string& name() const { return name_; }
    // A word the dictionary's encoding cannot hold is not in it.
    bool spelt(std::string_view word) const;
    std::vector<std::string> suggestions(std::string_view word, std::size_t most) const;
    // The word is taken as spelt right from now on, with the forms the dictionary gives a word
    // of its case (an added "Ashford" takes "ASHFORD" too). A word it spells already is left as
    // the dictionary has it.
    void add(std::string_view word);
    // Takes back a word added; one the dictionary spelt on its own stays right.
    void remove(std::string_view word);

private:
    struct Handle;
    Dictionary(std::string name, std::unique_ptr<Handle> handle);

    std::string name_;
    std::unique_ptr<Handle> handle_;
    // The words add put in, which remove may take out: Hunspell's remove marks every entry of the
    // word as forbidden, the dictionary's own among them.
    std::set<std::string, std::less<>> added_;
};

}  // namespace veltrin
