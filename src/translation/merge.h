// Bringing a translation up to date with its template, as gettext's `msgmerge --previous` does.
#pragma once

#include <optional>
#include <string_view>

#include "translation/pofile.h"

namespace veltrin {

// The translation for a new template. Each template entry, in the template's order, takes:
//  - the translation of the same msgid and msgctxt (an obsolete one comes back), with its
//    translator comments, its flags and its previous msgid;
//  - else the translation of the most similar translated entry (60% alike at least), marked fuzzy,
//    with that entry's msgctxt and msgid as the previous ones (`#|`), or, where that entry was
//    fuzzy already, with its own previous ones (none where it had none);
//  - else none.
// The comments for the translator and the references come from the template. Translated entries
// that no template entry took become obsolete (`#~`), after the others, as do the obsolete entries
// kept before; untranslated ones are dropped. Plural messages, which no template holds, go the
// same way. The header is the translation's.
PoFile mergeTranslation(const PoFile& translation, const PoFile& pot);

// How alike two texts are, from 0 to 1: twice the length of their longest common subsequence of
// bytes over the sum of their lengths. No value when it is below `atLeast`.
std::optional<double> similarity(std::string_view a, std::string_view b, double atLeast);

}  // namespace veltrin
