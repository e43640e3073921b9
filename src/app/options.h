// A command line read against a table of options: long options with one or two dashes, a value
// after "=" or in the next argument, "--" before positional arguments. Arguments stay bytes.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace veltrin {

// One row of the table. A command (run set) is what the command line does; the other options
// only qualify it. Run gets the parsed options and returns the exit status.
struct ParsedOptions;
using RunCommand = int (*)(const ParsedOptions&);

struct OptionRow {
    std::string_view name;          // "--name" or "-name"
    std::string_view alias = {};    // another name, "h" for -h
    std::string_view valueName = {};  // PROJECT, NAME...; empty for a flag
    RunCommand run = nullptr;
    // The value may be left out: it is then taken from "=value" or from the next argument only
    // when that does not begin with a dash, and is empty otherwise; given empty, it is a problem.
    bool valueOptional = false;
    std::string_view operand = {};  // a command's second value, after its first ("LANG"); none if empty
};

// True when the argument names a row, with one or two dashes, with or without "=value".
bool namesOption(std::span<const OptionRow> table, std::string_view argument);

struct ParsedOptions {
    std::span<const OptionRow> table;
    // Per row of the table, every value given (a flag gets an empty one each time it is given).
    std::vector<std::vector<std::string>> values;
    std::vector<std::string> positional;

    bool isSet(std::string_view name) const { return !valuesOf(name).empty(); }
    // The last value given, or an empty text.
    std::string value(std::string_view name) const;
    const std::vector<std::string>& valuesOf(std::string_view name) const;
};

struct ParseResult {
    ParsedOptions options;
    // What is wrong, naming the argument as given; no value when every argument was understood.
    std::optional<std::string> problem;
};

// Reads every argument before it judges: a missing or unexpected value is told before unknown
// options (the last such one), unknown options are told together in their order.
ParseResult parseOptions(std::span<const OptionRow> table, int argc, const char* const argv[]);

}  // namespace veltrin
