/*
 * Holds the description-matching rules of statement import and their XML file.
 * TStatementRules::Make checks each rule and precomputes, at the same index, its folded text and
 * compiled pattern; Match walks the rules in order and gives the index of the first whose sign,
 * account, text and pattern all pass. Parsing reads the attributes and runs Make only to check
 * them, returning the plain rules, and saving writes the same attributes back.
 */
#include "core/statements/statement_rules.h"

#include "core/statements/settings_xml.h"
#include "core/statements/statement_text.h"
#include "core/store/connection.h"

#include <filesystem>
#include <pugixml.hpp>
#include <system_error>

namespace pl {

// Case-sensitive: only "in", "out" and the empty string, which means Any, are read.
bool tryParseRuleSign(const std::string& text, TRuleSign& out)
{
    if (text.empty())
        out = TRuleSign::Any;
    else if (text == "in")
        out = TRuleSign::In;
    else if (text == "out")
        out = TRuleSign::Out;
    else
        return false;
    return true;
}

std::string RuleSignText(TRuleSign sign)
{
    return sign == TRuleSign::In ? "in" : sign == TRuleSign::Out ? "out" : "";
}

Result<TStatementRules> TStatementRules::Make(std::vector<TStatementRule> rules)
{
    TStatementRules made;
    for (size_t k = 0; k < rules.size(); ++k) {
        const TStatementRule& rule = rules[k];
        const auto fail = [&](const std::string& reason) {
            return Result<TStatementRules>::failure("rule " + std::to_string(k + 1) + ": " + reason);
        };
        // Rules are numbered from 1 in the reasons, in the order given.
        if (TrimBlanks(rule.Contains).empty() && rule.Pattern.empty())
            return fail("it has neither a text nor a pattern to match");
        if (TrimBlanks(rule.Property).empty())
            return fail("it names no property");
        // Type 0, or any type for which JournalItemTypeIndex gives 0, is refused.
        if (rule.Type == 0 || JournalItemTypeIndex(rule.Type) == 0)
            return fail("journal type " + std::to_string(rule.Type) + " does not exist");
        std::shared_ptr<const std::regex> pattern;
        if (!rule.Pattern.empty()) {
            try {
                // Patterns are searched case-insensitively with ECMAScript syntax; a bad pattern
                // fails here rather than at matching.
                pattern = std::make_shared<const std::regex>(
                    rule.Pattern, std::regex::ECMAScript | std::regex::icase | std::regex::optimize);
            } catch (const std::regex_error&) {
                return fail("the pattern \"" + rule.Pattern + "\" is not a regular expression");
            }
        }
        // m_foldedTexts and m_patterns stay index-parallel with m_rules; a rule with no pattern
        // keeps a null pointer.
        made.m_foldedTexts.push_back(FoldDescription(rule.Contains));
        made.m_patterns.push_back(std::move(pattern));
    }
    made.m_rules = std::move(rules);
    return made;
}

int TStatementRules::Match(const std::string& description, const std::string& account, Currency amount) const
{
    // The description is folded at most once, and only when a rule with a text gets that far.
    std::string folded;
    for (size_t k = 0; k < m_rules.size(); ++k) {
        const TStatementRule& rule = m_rules[k];
        // In needs an amount above 0 and Out one below 0; a zero amount only meets Any rules.
        if (rule.Sign == TRuleSign::In && amount <= Currency())
            continue;
        if (rule.Sign == TRuleSign::Out && amount >= Currency())
            continue;
        if (!rule.Account.empty() && rule.Account != account)
            continue;
        // An empty folded text skips the text test; otherwise the rule's folded text must occur
        // inside the folded description.
        if (!m_foldedTexts[k].empty()) {
            if (folded.empty())
                folded = FoldDescription(description);
            if (folded.find(m_foldedTexts[k]) == std::string::npos)
                continue;
        }
        // The pattern is searched in the description as given, not the folded one.
        if (m_patterns[k] && !std::regex_search(description, *m_patterns[k]))
            continue;
        return static_cast<int>(k);
    }
    return -1;
}

std::string StatementRulesFile(const std::string& appFolder)
{
    return confFolder(appFolder) + "StatementRules.xml";
}

Result<std::vector<TStatementRule>> ParseStatementRules(const std::string& text)
{
    using TRules = std::vector<TStatementRule>;
    pugi::xml_document document;
    const auto parsedRoot = ParseSettingsXml(document, text, "StatementRules");
    if (!parsedRoot)
        return Result<TRules>::failure(parsedRoot.error());
    const pugi::xml_node root = parsedRoot.value();
    TRules rules;
    for (const pugi::xml_node node : root.children("Rule")) {
        TStatementRule rule;
        rule.Contains = node.attribute("Contains").as_string();
        rule.Pattern = node.attribute("Pattern").as_string();
        rule.Account = node.attribute("Account").as_string();
        rule.Property = node.attribute("Property").as_string();
        const int type = node.attribute("Type").as_int(0);
        // A missing or non-numeric Type, or one outside 1 to 999, becomes 0, which Make then
        // refuses.
        rule.Type = type > 0 && type < 1000 ? static_cast<TJournalItemType>(type) : 0;
        if (!tryParseRuleSign(node.attribute("Sign").as_string(), rule.Sign))
            return Result<TRules>::failure("rule " + std::to_string(rules.size() + 1) + ": the sign \""
                + node.attribute("Sign").as_string() + "\" is not \"in\" or \"out\"");
        rules.push_back(std::move(rule));
    }
    // Make is run only to check the rules; its compiled form is dropped and the plain rules are
    // returned.
    const auto made = TStatementRules::Make(rules);
    if (!made)
        return Result<TRules>::failure(made.error());
    return rules;
}

Result<std::vector<TStatementRule>> LoadStatementRules(const std::string& fileName)
{
    return LoadSettingsFile<std::vector<TStatementRule>>(fileName, ParseStatementRules);
}

Status SaveStatementRules(const std::string& fileName, const std::vector<TStatementRule>& rules)
{
    pugi::xml_document document;
    pugi::xml_node root = document.append_child("StatementRules");
    for (const TStatementRule& rule : rules) {
        pugi::xml_node node = root.append_child("Rule");
        if (!rule.Contains.empty())
            node.append_attribute("Contains") = rule.Contains.c_str();
        if (!rule.Pattern.empty())
            node.append_attribute("Pattern") = rule.Pattern.c_str();
        if (!rule.Account.empty())
            node.append_attribute("Account") = rule.Account.c_str();
        // Empty texts and the Any sign are left out and read back as empty and Any; Property and
        // Type are always written.
        if (rule.Sign != TRuleSign::Any)
            node.append_attribute("Sign") = RuleSignText(rule.Sign).c_str();
        node.append_attribute("Property") = rule.Property.c_str();
        node.append_attribute("Type") = static_cast<unsigned>(rule.Type);
    }
    return SaveSettingsXml(fileName, document);
}

} // namespace pl
