// The spelling of a briefing: a dictionary per language, opened when first asked for, and the
// words meant as they are, from the project's word list and the user's own.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "document/words.h"
#include "spelling/dictionary.h"

namespace veltrin {

// The most suggestions a misspelt word is offered.
inline constexpr std::size_t MostSuggestions = 5;

class Spelling;

// One language's speller: its dictionary, and the word lists of the spelling it belongs to.
class LanguageSpeller final : public WordSpeller {
public:
    LanguageSpeller(const Spelling& spelling, std::unique_ptr<Dictionary> dictionary);

    bool isSpeltRight(std::string_view word) const override;
    std::string dictionaryName() const override { return dictionary_->name(); }
    std::vector<std::string> suggestions(std::string_view word) const;
    Dictionary& dictionary() { return *dictionary_; }

private:
    const Spelling& spelling_;
    std::unique_ptr<Dictionary> dictionary_;
};

class Spelling {
public:
    explicit Spelling(std::vector<std::string> folders);
    Spelling(const Spelling&) = delete;
    Spelling& operator=(const Spelling&) = delete;

    // The speller of a language code ("en_US", "de", "pl_PL"); nullptr where no dictionary for
    // it is found. A language is looked for once.
    LanguageSpeller* forLanguage(std::string_view language);
    // The same with a dictionary opened elsewhere (on another thread, say: opening one takes a
    // twentieth of a second or more); none: the language has none.
    LanguageSpeller* adopt(std::string_view language, std::unique_ptr<Dictionary> dictionary);
    bool hasLookedFor(std::string_view language) const { return spellers_.find(language) != spellers_.end(); }
    const std::vector<std::string>& folders() const { return folders_; }

    // The project's word list (beside its project file) and the user's; an empty path for none.
    // False when the file exists and cannot be read; the list is then empty.
    bool useProjectList(const std::string& path);
    bool useUserList(const std::string& path);
    const std::string& projectListPath() const { return project_.path; }
    const std::vector<std::string>& projectWords() const { return project_.words; }
    const std::vector<std::string>& userWords() const { return user_.words; }

    // Adds a word to a list and writes the list; false when it could not be written (the word is
    // still taken as right for this run).
    bool addToProject(const std::string& word) { return addTo(project_, word); }
    bool addToUser(const std::string& word) { return addTo(user_, word); }

    bool isMeant(std::string_view word) const;

private:
    struct List {
        std::string path;
        std::vector<std::string> words;
    };
    bool use(List& list, const std::string& path);
    bool addTo(List& list, const std::string& word);
    void accept(const std::string& word);
    void forget(const std::string& word);

    std::vector<std::string> folders_;
    std::map<std::string, std::unique_ptr<LanguageSpeller>, std::less<>> spellers_;
    List project_;
    List user_;
    std::multiset<std::string, std::less<>> meant_;  // the words of both lists
};

}  // namespace veltrin
