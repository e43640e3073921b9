// The check's output formats.
#include "check/checkformats.h"

#include <algorithm>

#include "platform/cp1252.h"
#include "veltrin/version.h"

namespace veltrin {

namespace {

constexpr char Hex[] = "0123456789ABCDEF";

std::string hexByte(unsigned char byte) { return {Hex[byte >> 4], Hex[byte & 15]}; }

// A JSON string. A byte that is no part of UTF-8 (a file name the file system gave in another
// code page) is read as Windows-1252, so that the log is always valid JSON.
std::string json(std::string_view text)
{
    std::string out = "\"";
    for (std::size_t i = 0; i < text.size();) {
        const char c = text[i];
        const auto byte = static_cast<unsigned char>(c);
        const std::size_t length = utf8CharacterLength(text.substr(i));
        if (length == 0) {
            out += cp1252ToUtf8(text.substr(i, 1));
            ++i;
            continue;
        }
        if (c == '"' || c == '\\')
            out += std::string("\\") + c;
        else if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else if (c == '\t')
            out += "\\t";
        else if (byte < 0x20 || byte == 0x7F)
            out += "\\u00" + hexByte(byte);
        else
            out += text.substr(i, length);
        i += length;
    }
    return out + "\"";
}

bool unreserved(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

// A path as a URI reference: its bytes outside the unreserved characters and the slash
// percent-encoded, and an absolute path as a file URI, since a reference that begins with a slash
// cannot be joined to a base. On Windows either slash separates folders, and a drive or a server
// begins an absolute path; elsewhere a backslash and a colon are letters of a name.
std::string uriOf(std::string_view path)
{
    std::string out;
    std::string_view rest = path;
#ifdef _WIN32
    std::string slashed(path);
    std::replace(slashed.begin(), slashed.end(), '\\', '/');
    rest = slashed;
    const auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
    if (rest.starts_with("//")) {
        out = "file:";  // the server follows as the URI's authority
    } else if (rest.size() > 1 && letter(rest[0]) && rest[1] == ':') {
        out = std::string("file:///") + rest[0] + ':';
        rest.remove_prefix(2);
    }
#else
    if (rest.starts_with('/'))
        out = "file://";
#endif
    for (const char c : rest) {
        if (unreserved(c) || c == '/')
            out += c;
        else
            out += "%" + hexByte(static_cast<unsigned char>(c));
    }
    return out;
}

// GitHub's escapes for a workflow command's message, and for its properties.
std::string githubData(std::string_view text, bool property)
{
    std::string out;
    for (const char c : text) {
        if (c == '%')
            out += "%25";
        else if (c == '\r')
            out += "%0D";
        else if (c == '\n')
            out += "%0A";
        else if (property && c == ':')
            out += "%3A";
        else if (property && c == ',')
            out += "%2C";
        else
            out += c;
    }
    return out;
}

const char* githubLevel(Severity severity)
{
    switch (severity) {
    case Severity::Error: return "error";
    case Severity::Warning: return "warning";
    case Severity::Note: return "notice";
    }
    return "notice";
}

// A cell of a Markdown table: on one line, its bars and the signs of emphasis and code escaped,
// and '<' and '&' as character references, so that a text never reads as markup, HTML (which the
// page would drop) or a reference.
std::string cell(std::string_view text)
{
    std::string out;
    for (const char c : onOneLine(text)) {
        if (c == '|' || c == '\\' || c == '*' || c == '_' || c == '`' || c == '~')
            out += std::string("\\") + c;
        else if (c == '<')
            out += "&lt;";
        else if (c == '&')
            out += "&amp;";
        else
            out += c;
    }
    return out;
}

}  // namespace

std::optional<CheckFormat> checkFormatNamed(std::string_view name)
{
    if (name == "gnu")
        return CheckFormat::Gnu;
    if (name == "github")
        return CheckFormat::GitHub;
    if (name == "sarif")
        return CheckFormat::Sarif;
    return std::nullopt;
}

std::string onOneLine(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\r')
            out += "\\r";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\t')
            out += "\\t";
        else if (byte < 32)
            out += "\\x" + hexByte(byte);
        else
            out += c;
    }
    return out;
}

std::string gnuLine(const ReportedFinding& r)
{
    std::string out = onOneLine(r.project) + ":";
    if (r.line > 0)
        out += std::to_string(r.line) + ":";
    out += " ";
    out += severityName(r.finding.severity);
    out += ": " + onOneLine(r.finding.text) + " [" + r.finding.rule + "]";
    return out;
}

std::string githubCommand(const ReportedFinding& r)
{
    std::string out = std::string("::") + githubLevel(r.finding.severity) +
                      " file=" + githubData(r.project, true);
    if (r.line > 0)
        out += ",line=" + std::to_string(r.line);
    out += ",title=" + githubData(r.finding.rule, true) + "::" + githubData(r.finding.text, false);
    return out;
}

std::string githubStepSummary(const std::vector<ReportedFinding>& findings,
                              const std::vector<std::string>& summary)
{
    std::string out = "### Briefing check\n\n";
    if (!findings.empty()) {
        out += "| Severity | File | Line | Rule | Finding |\n|---|---|---|---|---|\n";
        for (const ReportedFinding& r : findings)
            out += "| " + std::string(severityName(r.finding.severity)) + " | " + cell(r.project) +
                   " | " + (r.line > 0 ? std::to_string(r.line) : std::string()) + " | " +
                   cell(r.finding.rule) + " | " + cell(r.finding.text) + " |\n";
        out += "\n";
    }
    for (const std::string& line : summary)
        out += cell(line) + "  \n";
    return out;
}

std::string sarifLog(const std::vector<ReportedFinding>& findings)
{
    // Every rule of the check, then any a finding names that the list lacks.
    std::vector<RuleInfo> rules(checkRules().begin(), checkRules().end());
    for (const ReportedFinding& r : findings)
        if (!ruleInfo(r.finding.rule)) {
            bool listed = false;
            for (const RuleInfo& rule : rules)
                listed = listed || rule.id == r.finding.rule;
            if (!listed)
                rules.push_back({r.finding.rule, r.finding.severity, r.finding.rule,
                                 "See the finding's text."});
        }
    const auto indexOf = [&](std::string_view id) {
        for (std::size_t i = 0; i < rules.size(); ++i)
            if (rules[i].id == id)
                return i;
        return std::size_t{0};
    };
    const auto level = [](Severity s) { return json(severityName(s)); };

    std::string out =
        "{\n"
        "  \"$schema\": \"https://json.schemastore.org/sarif-2.1.0.json\",\n"
        "  \"version\": \"2.1.0\",\n"
        "  \"runs\": [\n"
        "    {\n"
        "      \"tool\": {\n"
        "        \"driver\": {\n"
        "          \"name\": " + json(ProgramName) + ",\n"
        "          \"version\": " + json(ProgramVersion) + ",\n"
        "          \"rules\": [";
    for (std::size_t i = 0; i < rules.size(); ++i) {
        const RuleInfo& rule = rules[i];
        out += std::string(i ? "," : "") + "\n            {\n" +
               "              \"id\": " + json(rule.id) + ",\n" +
               "              \"shortDescription\": {\"text\": " + json(rule.description) + "},\n" +
               "              \"fullDescription\": {\"text\": " + json(rule.description) + "},\n" +
               "              \"help\": {\"text\": " + json(rule.help) + "},\n" +
               "              \"defaultConfiguration\": {\"level\": " + level(rule.severity) + "}\n" +
               "            }";
    }
    out += "\n          ]\n        }\n      },\n      \"results\": [";
    for (std::size_t i = 0; i < findings.size(); ++i) {
        const ReportedFinding& r = findings[i];
        std::string text = r.finding.text;
        out += std::string(i ? "," : "") + "\n        {\n" +
               "          \"ruleId\": " + json(r.finding.rule) + ",\n" +
               "          \"ruleIndex\": " + std::to_string(indexOf(r.finding.rule)) + ",\n" +
               "          \"level\": " + level(r.finding.severity) + ",\n" +
               "          \"message\": {\"text\": " + json(text) + "},\n" +
               "          \"locations\": [{\"physicalLocation\": {\"artifactLocation\": {\"uri\": " +
               json(uriOf(r.project)) + "}" +
               // A finding about the mission has no line of its own: it stands at the file's start.
               ", \"region\": {\"startLine\": " + std::to_string(std::max(r.line, 1)) + "}" +
               "}}]\n        }";
    }
    out += std::string(findings.empty() ? "" : "\n      ") + "]\n    }\n  ]\n}\n";
    return out;
}

}  // namespace veltrin
