#include "core/model/finance.h"

#include <cmath>
#include <cstdlib>
#include <optional>

namespace pl {

namespace {

// The time-value-of-money primitives of one loan: end-of-period payments, amount
// A borrowed at periodic rate r over n periods. Every primitive rejects r <= -1
// (an empty optional); the period primitives also reject k outside 1..n.
class Annuity {
public:
    Annuity(long double amount, long double rate, int64_t periods)
        : m_amount(amount)
        , m_rate(rate)
        , m_periods(periods)
    {
        if (rate <= -1.0L)
            return;
        m_valid = true;
        if (rate == 0.0L) {
            m_growthN = 1.0L;
            m_factor = static_cast<long double>(periods);
        } else if (std::fabs(rate) < 6.1e-5L) {
            // Near zero (G(n) - 1) / r cancels badly; the series form keeps the digits.
            const long double n = static_cast<long double>(periods);
            m_growthN = std::exp(n * std::log1p(rate));
            m_factor = n * (1.0L + (n - 1.0L) * rate / 2.0L);
        } else {
            m_growthN = growth(periods);
            m_factor = (m_growthN - 1.0L) / rate;
        }
    }

    std::optional<long double> payment() const
    {
        if (!m_valid)
            return std::nullopt;
        // Beyond 10^16 the growth swamps the annuity: the payment is the interest alone.
        if (m_growthN > 1.0e16L)
            return m_amount * m_rate;
        return m_amount * m_growthN / m_factor;
    }

    std::optional<long double> interest(int64_t k) const
    {
        if (!periodValid(k))
            return std::nullopt;
        return m_amount * (m_growthN - growth(k - 1)) / m_factor;
    }

    std::optional<long double> principal(int64_t k) const
    {
        if (!periodValid(k))
            return std::nullopt;
        return m_amount * growth(k - 1) / m_factor;
    }

private:
    long double growth(int64_t m) const { return std::pow(1.0L + m_rate, static_cast<long double>(m)); }
    bool periodValid(int64_t k) const { return m_valid && k >= 1 && k <= m_periods; }

    long double m_amount;
    long double m_rate;
    int64_t m_periods;
    bool m_valid = false;
    long double m_growthN = 0.0L;
    long double m_factor = 0.0L;
};

struct LoanTerms {
    long double amount; // |amount|
    long double rate; // periodic rate
    int64_t periods; // years x frequency
};

// Terms shared by the loan functions; the amount is taken as positive whatever its sign.
LoanTerms loanTerms(int32_t years, int32_t amount, uint8_t frequency, Currency rate)
{
    LoanTerms t {};
    t.amount = static_cast<long double>(std::llabs(static_cast<long long>(amount)));
    t.periods = static_cast<int64_t>(years) * frequency;
    // A zero frequency gives no periods, so the rate is never used then.
    t.rate = frequency == 0 ? 0.0L : ld(rate) / 100.0L / static_cast<long double>(frequency);
    return t;
}

// Sum of one primitive over periods first..last, each period and the running total
// rounded to 1/10000. A rejected period ends the sum with what was accumulated.
template <typename PeriodValue> Currency sumPeriods(int64_t first, int64_t last, PeriodValue value, bool& rejected)
{
    Currency total;
    rejected = false;
    for (int64_t k = first; k <= last; ++k) {
        const std::optional<long double> v = value(k);
        if (!v) {
            rejected = true;
            break;
        }
        total = round4(ld(total) + ld(round4(*v)));
    }
    return total;
}

} // namespace

TRepayments TFinance::CalculateRepayments(int32_t years, int32_t amount, uint8_t frequency, Currency rate)
{
    TRepayments result;
    const LoanTerms t = loanTerms(years, amount, frequency, rate);
    if (t.periods <= 0)
        return result;

    const Annuity loan(t.amount, t.rate, t.periods);
    const std::optional<long double> payment = loan.payment();
    if (!payment)
        return result;
    result.PrincipalAndInterest = round4(*payment).round2();

    // One period's interest on the full amount: the interest of a one-period loan.
    const Annuity onePeriod(t.amount, t.rate, 1);
    const std::optional<long double> interest = onePeriod.interest(1);
    if (!interest)
        return result;
    result.InterestOnly = round4(*interest).round2();
    return result;
}

Currency TFinance::AnnuityRepayment(long double amount, long double periodicRate, int64_t periods)
{
    if (periods <= 0 || !(amount > 0.0L))
        return Currency();
    const std::optional<long double> payment = Annuity(amount, periodicRate, periods).payment();
    return payment ? round4(*payment).round2() : Currency();
}

Currency TFinance::PrincipalForPeriods(int32_t first, int32_t last, Currency rate, int32_t years, int32_t amount,
    uint8_t frequency, Currency actualRepayment)
{
    const LoanTerms t = loanTerms(years, amount, frequency, rate);
    if (t.periods <= 0)
        return Currency();

    const Annuity loan(t.amount, t.rate, t.periods);
    bool rejected = false;
    Currency total = sumPeriods(
        first, last, [&](int64_t k) { return loan.principal(k); }, rejected);
    if (rejected)
        return total.round2();

    // Whatever the actual repayment pays above the computed one goes to principal.
    const Currency computed = CalculateRepayments(years, amount, frequency, rate).PrincipalAndInterest;
    const long double count = static_cast<long double>(static_cast<int64_t>(last) - first + 1);
    total = round4(ld(total) + count * (ld(actualRepayment) - ld(computed)));
    return total.round2();
}

Currency TFinance::InterestForPeriods(int32_t first, int32_t last, int32_t years, Currency rate, int32_t amount,
    uint8_t frequency, Currency /*repayment*/)
{
    const LoanTerms t = loanTerms(years, amount, frequency, rate);
    if (t.periods <= 0)
        return Currency();

    const Annuity loan(t.amount, t.rate, t.periods);
    bool rejected = false;
    const Currency total = sumPeriods(
        first, last, [&](int64_t k) { return loan.interest(k); }, rejected);
    return total.round2();
}

namespace {

// ln of S(t) = e^t + e^2t + ... + e^nt, evaluated without overflow or cancellation.
long double logGeometricSum(long double t, long double n)
{
    if (t == 0.0L)
        return std::log(n);
    if (t < 0.0L)
        return t + std::log(std::expm1(n * t) / std::expm1(t));
    return n * t + std::log(std::expm1(-n * t) / std::expm1(-t));
}

// d/dt ln S(t): the mean period index weighted by e^jt.
long double logGeometricSumSlope(long double t, long double n)
{
    // Close to t = 0 the closed form cancels; the mean and variance of 1..n take over.
    if (std::fabs(n * t) < 1.0e-6L)
        return (n + 1.0L) / 2.0L + (n * n - 1.0L) / 12.0L * t;
    if (t < 0.0L)
        return -1.0L / std::expm1(t) + n * std::exp(n * t) / std::expm1(n * t);
    return -1.0L / std::expm1(t) + n / -std::expm1(-n * t);
}

} // namespace

Currency TFinance::BreakEvenRate(int32_t years, int64_t amount, uint8_t frequency, Currency payment)
{
    const long double a = std::fabs(static_cast<long double>(amount));
    const int64_t periods = static_cast<int64_t>(years) * frequency;
    if (periods <= 0 || payment.raw() <= 0 || a == 0.0L)
        return Currency();

    // Solve a = pmt * (e^t + ... + e^nt) with e^t = 1 / (1 + r), by Newton's method on
    // g(t) = ln(pmt * S(t) / a). g is increasing and convex, so from t = 0 the iterates
    // approach the root from above after at most one overshoot.
    const long double n = static_cast<long double>(periods);
    const long double pmt = ld(payment);
    const long double logTarget = std::log(a) - std::log(pmt);
    const long double f = static_cast<long double>(frequency);
    long double t = 0.0L;
    for (int iteration = 0; iteration < 15; ++iteration) {
        const long double growthN = std::exp(-n * t); // (1 + r)^n
        if (growthN + 1.0L == growthN) {
            // The payment is then the interest alone.
            return round4(pmt / a * 100.0L * f);
        }
        const long double step = (logGeometricSum(t, n) - logTarget) / logGeometricSumSlope(t, n);
        t -= step;
        if (!std::isfinite(t))
            return Currency();
        if (std::fabs(step) < 1.0e-12L * std::fabs(t) + 1.0e-15L)
            return round4(std::expm1(-t) * 100.0L * f);
    }
    return Currency();
}

Currency TFinance::EffectiveWeeklyRent(int32_t weeks, Currency weeklyRent)
{
    const int32_t counted = weeks > 52 ? 52 : weeks;
    return round4(ld(weeklyRent) * static_cast<long double>(counted) / 52.0L);
}

TElevenSecondResult TFinance::ElevenSecondRule(Currency weeklyRent, Currency price)
{
    TElevenSecondResult result;
    result.Price = price;
    result.WeeklyRent = weeklyRent;
    if (result.Price.isZero())
        result.Price = round4(ld(weeklyRent) / 2.0L * 1000.0L);
    if (result.WeeklyRent.isZero())
        result.WeeklyRent = round4(ld(price) / 1000.0L * 2.0L);
    if (result.Price.raw() > 0)
        result.Percentage = round4(ld(result.WeeklyRent) / 2.0L * 1000.0L / ld(result.Price) * 100.0L);
    return result;
}

} // namespace pl
