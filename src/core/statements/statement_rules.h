#pragma once

#include "core/model/enumerations.h"
#include "core/platform/result.h"
#include "core/statements/statement_line.h"
#include "core/statements/text_automaton.h"

#include <memory>
#include <regex>
#include <string>
#include <string_view>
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
// wins. The rules' texts are folded and compiled into one automaton when the rules are
// made, so a line's description is folded and scanned once whatever the number of rules;
// only the rules whose text it holds (and those without a text) are then tried, in order.
class TStatementRules {
public:
    // Compiles rules. Fails with "rule N: REASON" (1-based) for a rule with neither a
    // text nor a pattern, a pattern that does not compile, no property or a type the
    // journal does not have.
    static Result<TStatementRules> Make(std::vector<TStatementRule> rules);

    const std::vector<TStatementRule>& Rules() const { return m_rules; }
    // The index of the first rule matching a line with this description, account and
    // amount; -1 when none does. Rules and their copies share one working space kept
    // between calls, so they are not for matching on two threads at once.
    int Match(std::string_view description, const std::string& account, Currency amount) const;

private:
    // Whether rule k's sign, account and pattern let the line through (its text is
    // checked by the caller).
    bool passes(size_t k, std::string_view description, const std::string& account, Currency amount) const;

    std::vector<TStatementRule> m_rules;
    std::vector<std::shared_ptr<const std::regex>> m_patterns;
    // The distinct folded texts in one automaton, the rules holding each (in order), and
    // the rules with no text, which every line is tried against.
    std::shared_ptr<const TTextAutomaton> m_texts;
    std::vector<std::vector<uint32_t>> m_rulesOfText;
    std::vector<uint32_t> m_textless;
    // Working space of Match, kept so a line costs no allocation.
    struct TScratch {
        std::string Folded;
        std::vector<uint8_t> Found;
        std::vector<uint32_t> Changed;
        std::vector<uint32_t> Candidates;
    };
    std::shared_ptr<TScratch> m_scratch;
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
