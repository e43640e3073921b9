// The spelling of a briefing: dictionaries per language and the word lists.
#include "spelling/spelling.h"

#include <algorithm>

#include "spelling/wordlist.h"

namespace veltrin {

// Judges words by two sources together: meant_, which holds the words of both lists, and one
// dictionary per language. A speller is made when its language is first asked for and is filled
// with the words meant so far. From then on accept and forget carry each change of the lists to
// every open dictionary. use swaps a whole list, while addTo grows one and writes it back. A
// speller keeps a reference to its Spelling, which must outlive it.
LanguageSpeller::LanguageSpeller(const Spelling& spelling, std::unique_ptr<Dictionary> dictionary)
    : spelling_(spelling), dictionary_(std::move(dictionary))
{
}

bool LanguageSpeller::isSpeltRight(std::string_view word) const
{
    // The lists are asked first because the dictionary cannot take in a word its encoding cannot
    // hold; such a word is right only through meant_.
    return spelling_.isMeant(word) || dictionary_->spelt(word);
}

std::vector<std::string> LanguageSpeller::suggestions(std::string_view word) const
{
    return dictionary_->suggestions(word, MostSuggestions);
}

Spelling::Spelling(std::vector<std::string> folders) : folders_(std::move(folders)) {}

LanguageSpeller* Spelling::forLanguage(std::string_view language)
{
    const auto found = spellers_.find(language);
    if (found != spellers_.end())
        return found->second.get();
    return adopt(language, Dictionary::open(language, folders_));
}

LanguageSpeller* Spelling::adopt(std::string_view language, std::unique_ptr<Dictionary> dictionary)
{
    std::unique_ptr<LanguageSpeller> speller;
    if (dictionary) {
        speller = std::make_unique<LanguageSpeller>(*this, std::move(dictionary));
        // A list's words in the dictionary as well, so that they take their other cases.
        for (const std::string& word : meant_)
            speller->dictionary().add(word);
    }
    // A null speller is stored too: it marks the language as looked for, so forLanguage does not
    // search the folders again. Adopting a language a second time destroys its earlier speller,
    // and pointers to that one dangle.
    auto& slot = spellers_[std::string(language)];
    slot = std::move(speller);
    return slot.get();
}

bool Spelling::isMeant(std::string_view word) const { return meant_.find(word) != meant_.end(); }

void Spelling::accept(const std::string& word)
{
    meant_.insert(word);
    for (auto& [language, speller] : spellers_)
        if (speller)
            speller->dictionary().add(word);
}

void Spelling::forget(const std::string& word)
{
    // Takes out one copy, where erasing by value would take out all. With "Ashford" in both lists
    // the count goes from 2 to 1 and the dictionaries keep it. The word must be in meant_.
    meant_.erase(meant_.find(word));
    if (meant_.count(word) == 0)
        for (auto& [language, speller] : spellers_)
            if (speller)
                speller->dictionary().remove(word);
}

bool Spelling::use(List& list, const std::string& path)
{
    // The old words must be forgotten while the list still holds them; clearing it first would
    // leave their copies in meant_ for good.
    for (const std::string& word : list.words)
        forget(word);
    list.path = path;
    list.words.clear();
    if (path.empty())
        return true;
    auto words = readWordList(path);
    if (!words)
        return false;
    list.words = std::move(*words);
    for (const std::string& word : list.words)
        accept(word);
    return true;
}

bool Spelling::useProjectList(const std::string& path) { return use(project_, path); }
bool Spelling::useUserList(const std::string& path) { return use(user_, path); }

bool Spelling::addTo(List& list, const std::string& word)
{
    if (word.empty())
        return true;
    // The words its file holds now join the list: another editor, or a teammate's copy of the
    // project's list, may have written some since it was read, and the write keeps them.
    if (!list.path.empty())
        if (const auto written = readWordList(list.path))
            for (const std::string& w : *written)
                if (std::find(list.words.begin(), list.words.end(), w) == list.words.end()) {
                    list.words.push_back(w);
                    accept(w);
                }
    if (std::find(list.words.begin(), list.words.end(), word) != list.words.end())
        return true;
    list.words.push_back(word);
    accept(word);
    // A list without a path still takes the word, but answers false as nothing was written.
    return !list.path.empty() && writeWordList(list.path, list.words);
}

}  // namespace veltrin
