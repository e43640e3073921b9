// The option reader: the command line's arguments against the table of its options.
#include "app/options.h"

namespace veltrin {

namespace {

// The first row in table order wins. The returned pointer points into the table itself, and
// parseOptions and valuesOf subtract table.data() from it to get the row's index.
const OptionRow* rowNamed(std::span<const OptionRow> table, std::string_view name)
{
    for (const OptionRow& row : table) {
        // The alias is compared only when the row has one: the empty name of an argument such as
        // "--=x" would otherwise match the first row without an alias.
        if (name == row.name || (!row.alias.empty() && name == row.alias))
            return &row;
    }
    return nullptr;
}

std::string emptyValue(const OptionRow& row)
{
    return "--" + std::string(row.name) + " needs a value that is not empty.";
}

}  // namespace

bool namesOption(std::span<const OptionRow> table, std::string_view argument)
{
    if (!argument.starts_with('-'))
        return false;
    argument.remove_prefix(argument.starts_with("--") ? 2 : 1);
    // Without "=", find gives npos and substr keeps the whole rest. A bare "-" or "--" leaves an
    // empty name, which matches no alias.
    return rowNamed(table, argument.substr(0, argument.find('='))) != nullptr;
}

const std::vector<std::string>& ParsedOptions::valuesOf(std::string_view name) const
{
    // The result is a reference, so an unknown name needs an empty list that outlives the call.
    static const std::vector<std::string> none;
    const OptionRow* row = rowNamed(table, name);
    return row ? values[static_cast<std::size_t>(row - table.data())] : none;
}

std::string ParsedOptions::value(std::string_view name) const
{
    const auto& all = valuesOf(name);
    return all.empty() ? std::string() : all.back();
}

ParseResult parseOptions(std::span<const OptionRow> table, int argc, const char* const argv[])
{
    ParseResult result;
    ParsedOptions& options = result.options;
    options.table = table;
    // One list per row, in table order, so that a row's index in the table is also its index in
    // values.
    options.values.resize(table.size());
    std::optional<std::string> valueProblem;
    std::vector<std::string> unknown;
    bool onlyPositional = false;

    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        std::size_t dashes = 0;
        if (!onlyPositional && argument.starts_with("--"))
            dashes = 2;
        else if (!onlyPositional && argument.starts_with('-'))
            dashes = 1;
        // Only the first "--" is the separator; after it dashes stays 0, so a second "--" or
        // "--check" is stored as positional.
        if (argument == "--" && !onlyPositional) {
            onlyPositional = true;
            continue;
        }
        // A lone "-" is a positional argument (standard input, by custom).
        if (dashes == 0 || argument == "-") {
            options.positional.emplace_back(argument);
            continue;
        }
        const std::size_t assign = argument.find('=');
        // For "--only=script", dashes is 2 and assign is 6, so the name is the 4 characters
        // "only". Only the first "=" splits; later ones belong to the value.
        const std::string_view name = argument.substr(dashes, assign == std::string_view::npos
                                                                  ? std::string_view::npos
                                                                  : assign - dashes);
        const OptionRow* row = rowNamed(table, name);
        if (!row) {
            unknown.emplace_back(name);
            continue;
        }
        auto& values = options.values[static_cast<std::size_t>(row - table.data())];
        // A flag stores an empty text for each use, because isSet looks at whether the list has
        // entries, not at what they hold.
        if (row->valueName.empty()) {
            if (assign != std::string_view::npos)
                valueProblem = "Unexpected value after '" + std::string(argument.substr(0, assign)) + "'.";
            else
                values.emplace_back();
        } else if (assign != std::string_view::npos) {
            values.emplace_back(argument.substr(assign + 1));
            if (row->valueOptional && values.back().empty())
                valueProblem = emptyValue(*row);
        } else if (row->valueOptional) {
            // "--name -x" leaves the optional value out and reads "-x" as an option of its own,
            // while "--name x" takes x and steps over it.
            const bool next = i + 1 < argc && !std::string_view(argv[i + 1]).starts_with('-');
            values.emplace_back(next ? argv[++i] : "");
            // A value that may be left out, given empty (a variable a script left unset), names
            // nothing: it is not taken as left out.
            if (next && values.back().empty())
                valueProblem = emptyValue(*row);
        } else if (i + 1 < argc) {
            // The next argument is the value, even when it begins with a dash.
            values.emplace_back(argv[++i]);
        } else {
            valueProblem = "Missing value after '" + std::string(argument) + "'.";
        }
    }

    if (valueProblem) {
        result.problem = valueProblem;
    } else if (unknown.size() == 1) {
        result.problem = "Unknown option '" + unknown.front() + "'.";
    } else if (unknown.size() > 1) {
        std::string list;
        for (const std::string& name : unknown)
            list += (list.empty() ? "" : ", ") + name;
        result.problem = "Unknown options: " + list + ".";
    }
    return result;
}

}  // namespace veltrin
