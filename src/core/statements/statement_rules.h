#pragma once

#include "core/model/enumerations.h"
#include "core/platform/result.h"
#include "core/statements/statement_line.h"

#include <memory>
#include <regex>
#include <string>
#include <vector>

namespace pl {

// Which way the money of a line must go for a rule to match it.
enum class TRuleSign { Any, In, Out };

// "in", "out" or "" (any); anything else gives false.
bool tryParseRuleSign(const std::string& text, TRuleSign& out);
std::string RuleSignText(TRuleSign sign);

// One rule the user owns: a line whose description contains Contains (ignoring case),
// or matches Pattern (an ECMAScript regular expression, ignoring case, anywhere in the
// description), and, when given, whose account is Account and whose money goes the
// Sign way, is proposed for Property (a property title) as journal type Type.
struct TStatementRule {
    std::string Contains;
    std::string Pattern;
    std::string Account;
    TRuleSign Sign = TRuleSign::Any;
    std::string Property;
    TJournalItemType Type = 0;

    bool operator==(const TStatementRule&) const = default;
};

// The rules in the user's order, ready to match: the first rule that matches a line
// wins.
class TStatementRules {
public:
    // Compiles rules. Fails with "rule N: REASON" (1-based) for a rule with neither a
    // text nor a pattern, a pattern that does not compile, no property or a type the
    // journal does not have.
    static Result<TStatementRules> Make(std::vector<TStatementRule> rules);

    const std::vector<TStatementRule>& Rules() const { return m_rules; }
    // The index of the first rule matching a line with this description, account and
    // amount; -1 when none does.
    int Match(const std::string& description, const std::string& account, Currency amount) const;

private:
    std::vector<TStatementRule> m_rules;
    std::vector<std::string> m_foldedTexts;
    std::vector<std::shared_ptr<const std::regex>> m_patterns;
};

// The rules file of a program folder: conf/StatementRules.xml.
std::string StatementRulesFile(const std::string& appFolder);

// Reads a rules file. A missing file gives no rules; a file that does not parse, or a
// rule that Make refuses, fails with the file name and the reason.
Result<std::vector<TStatementRule>> LoadStatementRules(const std::string& fileName);

// Writes rules to fileName atomically.
Status SaveStatementRules(const std::string& fileName, const std::vector<TStatementRule>& rules);

// Parses the text of a rules file (the part of LoadStatementRules that reads).
Result<std::vector<TStatementRule>> ParseStatementRules(const std::string& text);

} // namespace pl
