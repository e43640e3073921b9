// Hunspell through its C API. Its words are in the dictionary's encoding (UTF-8 for most, ISO
// 8859-2 for Polish): iconv converts on the way in and out.
#include "spelling/dictionary.h"

#include <hunspell/hunspell.h>
#include <iconv.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

#include "platform/dynamiclibrary.h"
#include "platform/paths.h"

namespace veltrin {

namespace {

namespace fs = std::filesystem;

constexpr const char* SystemFolder = "/usr/share/hunspell";

// One direction of conversion between UTF-8 and a dictionary's encoding; none for UTF-8 itself.
class Converter {
public:
    Converter(const std::string& to, const std::string& from)
    {
        if (to != from)
            cd_ = iconv_open(to.c_str(), from.c_str());
    }
    ~Converter()
    {
        if (cd_ != invalid())
            iconv_close(cd_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    bool usable(const std::string& to, const std::string& from) const { return to == from || cd_ != invalid(); }

    // No value when a character has no place in the target encoding.
    std::optional<std::string> operator()(std::string_view text) const
    {
        if (cd_ == invalid())
            return std::string(text);
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        std::string out(text.size() * 4 + 8, '\0');
        char* in = const_cast<char*>(text.data());
        std::size_t inLeft = text.size();
        char* to = out.data();
        std::size_t outLeft = out.size();
        if (iconv(cd_, &in, &inLeft, &to, &outLeft) == static_cast<std::size_t>(-1))
            return std::nullopt;
        out.resize(out.size() - outLeft);
        return out;
    }

private:
    static iconv_t invalid() { return reinterpret_cast<iconv_t>(-1); }
    iconv_t cd_ = invalid();
};

std::string normalEncoding(std::string encoding)
{
    std::transform(encoding.begin(), encoding.end(), encoding.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    // Hunspell's affix files name UTF-8 and the ISO 8859 parts in the forms iconv knows, but for
    // the "ISO8859-2" spelling, which iconv takes as "ISO-8859-2".
    if (encoding.rfind("ISO8859", 0) == 0)
        encoding = "ISO-" + encoding.substr(3);
    return encoding;
}

// Hunspell's library, loaded when the first dictionary is opened rather than at every start of
// the program, which would map and relocate it before the window appears though nothing is spelt
// yet. A system without it opens no dictionary, as one without the dictionary's files.
struct HunspellLibrary {
    decltype(&Hunspell_create) create = nullptr;
    decltype(&Hunspell_destroy) destroy = nullptr;
    decltype(&Hunspell_get_dic_encoding) encoding = nullptr;
    decltype(&Hunspell_spell) spell = nullptr;
    decltype(&Hunspell_suggest) suggest = nullptr;
    decltype(&Hunspell_free_list) freeList = nullptr;
    decltype(&Hunspell_add) add = nullptr;
    decltype(&Hunspell_remove) remove = nullptr;
};

// Loaded once, by whichever thread opens the first dictionary; null when it cannot be.
const HunspellLibrary* hunspell()
{
    static const std::optional<HunspellLibrary> loaded = []() -> std::optional<HunspellLibrary> {
        void* library = dlopen(VELTRIN_HUNSPELL_LIBRARY, RTLD_NOW | RTLD_LOCAL);
        if (!library)
            return std::nullopt;
        HunspellLibrary h;
        if (resolve(library, "Hunspell_create", h.create) &&
            resolve(library, "Hunspell_destroy", h.destroy) &&
            resolve(library, "Hunspell_get_dic_encoding", h.encoding) &&
            resolve(library, "Hunspell_spell", h.spell) &&
            resolve(library, "Hunspell_suggest", h.suggest) &&
            resolve(library, "Hunspell_free_list", h.freeList) &&
            resolve(library, "Hunspell_add", h.add) &&
            resolve(library, "Hunspell_remove", h.remove))
            return h;
        dlclose(library);
        return std::nullopt;
    }();
    return loaded ? &*loaded : nullptr;
}

bool hasFiles(const fs::path& base)
{
    std::error_code ec;
    return fs::is_regular_file(fs::path(base).concat(".aff"), ec) &&
           fs::is_regular_file(fs::path(base).concat(".dic"), ec);
}

}  // namespace

struct Dictionary::Handle {
    const HunspellLibrary& library;
    Hunhandle* hunspell = nullptr;
    std::string encoding;
    Converter in;   // UTF-8 to the dictionary's
    Converter out;  // the dictionary's to UTF-8

    Handle(const HunspellLibrary& lib, Hunhandle* h, const std::string& enc)
        : library(lib), hunspell(h), encoding(enc), in(enc, "UTF-8"), out("UTF-8", enc)
    {
    }
    ~Handle() { library.destroy(hunspell); }
};

std::vector<std::string> dictionaryFolders(const std::string& programFolder)
{
    return {joinPath(programFolder, "dictionaries"), SystemFolder};
}

std::optional<DictionaryFiles> findDictionary(std::string_view language,
                                              const std::vector<std::string>& folders)
{
    std::string code(language);
    std::replace(code.begin(), code.end(), '-', '_');
    if (code.empty() || code.find_first_of("/\\.") != code.npos)
        return std::nullopt;
    std::vector<std::string> names{code};
    if (code.find('_') == code.npos) {
        std::string country = code;
        std::transform(country.begin(), country.end(), country.begin(),
                       [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
        names.push_back(code == "en" ? "en_US" : code + "_" + country);
    }
    for (const std::string& name : names)
        for (const std::string& folder : folders)
            if (hasFiles(fs::path(folder) / name))
                return DictionaryFiles{name, (fs::path(folder) / name).string()};
    if (code.find('_') != code.npos)
        return std::nullopt;
    // Any country of the language, the first in name order, for a stable choice.
    for (const std::string& folder : folders) {
        std::vector<std::string> found;
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(folder, ec)) {
            const fs::path path = entry.path();
            const std::string stem = path.stem().string();
            if (path.extension() == ".aff" && stem.rfind(code + "_", 0) == 0 &&
                hasFiles(path.parent_path() / stem))
                found.push_back(stem);
        }
        if (!found.empty()) {
            std::sort(found.begin(), found.end());
            return DictionaryFiles{found.front(), (fs::path(folder) / found.front()).string()};
        }
    }
    return std::nullopt;
}

std::unique_ptr<Dictionary> Dictionary::open(std::string_view language,
                                             const std::vector<std::string>& folders)
{
    const auto files = findDictionary(language, folders);
    const HunspellLibrary* library = files ? hunspell() : nullptr;
    if (!library)
        return nullptr;
    Hunhandle* h = library->create((files->base + ".aff").c_str(), (files->base + ".dic").c_str());
    if (!h)
        return nullptr;
    const char* encoding = library->encoding(h);
    auto handle = std::make_unique<Handle>(*library, h, normalEncoding(encoding ? encoding : "ISO-8859-1"));
    if (!handle->in.usable(handle->encoding, "UTF-8") || !handle->out.usable("UTF-8", handle->encoding))
        return nullptr;
    return std::unique_ptr<Dictionary>(new Dictionary(files->name, std::move(handle)));
}

Dictionary::Dictionary(std::string name, std::unique_ptr<Handle> handle)
    : name_(std::move(name)), handle_(std::move(handle))
{
}

Dictionary::~Dictionary() = default;

bool Dictionary::spelt(std::string_view word) const
{
    const auto own = handle_->in(word);
    return own && !own->empty() && handle_->library.spell(handle_->hunspell, own->c_str()) != 0;
}

std::vector<std::string> Dictionary::suggestions(std::string_view word, std::size_t most) const
{
    std::vector<std::string> found;
    const auto own = handle_->in(word);
    if (!own || own->empty())
        return found;
    char** list = nullptr;
    const int count = handle_->library.suggest(handle_->hunspell, &list, own->c_str());
    for (int i = 0; i < count && found.size() < most; ++i)
        if (auto utf8 = handle_->out(list[i]))
            found.push_back(std::move(*utf8));
    if (list)
        handle_->library.freeList(handle_->hunspell, &list, count);
    return found;
}

void Dictionary::add(std::string_view word)
{
    if (added_.contains(word) || spelt(word))
        return;
    if (const auto own = handle_->in(word); own && !own->empty()) {
        handle_->library.add(handle_->hunspell, own->c_str());
        added_.emplace(word);
    }
}

void Dictionary::remove(std::string_view word)
{
    const auto found = added_.find(word);
    if (found == added_.end())
        return;
    added_.erase(found);
    if (const auto own = handle_->in(word); own && !own->empty())
        handle_->library.remove(handle_->hunspell, own->c_str());
}

}  // namespace veltrin
