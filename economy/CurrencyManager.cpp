#include "economy/CurrencyManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "device/SoundManager.h"
#include "economy/FlyingReward.h"
#include "economy/NumberFormatter.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"
#include "platform/services/SettingsStore.h"
#include "platform/ui/RectTransform.h"

REGISTER_COMPONENT(CurrencyManager);

namespace {

// One row of a compact format: numbers below `below` (and not in an earlier row) get the offset added
// and are written with the pattern.
struct FormatRow {
    double below;
    double offset;
    const char* pattern;
};

constexpr double kAbove = std::numeric_limits<double>::infinity();

// The offset is minus half of the last shown unit in most rows, so values are cut down rather than
// rounded up (12,999 shows as 12.9K). Bounds from 10^11 up are the nearest floats, as the arithmetic is
// in single precision.
const FormatRow kPriceRows[] = {
    {1e3, 0, "F0"},
    {1e4, 0, "{0:#,#}"},
    {1e5, -50, "{0:#,.#}K"},
    {1e6, -500, "{0:#,.}K"},
    {1e7, -5e3, "{0:#,,.##}M"},
    {1e8, -5e4, "{0:#,,.#}M"},
    {1e9, -5e5, "{0:#,,.}M"},
    {1e10, -5e6, "{0:#,,,.##}B"},
    {1e11f, -5e6, "{0:#,,,.#}B"},
    {1e12f, -5e7, "{0:#,,,.#}B"},
    {1e15f, -5e9, "{0:#,,,,.#}T"},
    {1e18f, -5e12, "{0:#,,,,,.#}Qa"},
    {kAbove, -5e15, "{0:#,,,,,,.#}Qi"},
};

// Below 10^7 the balance format is the price format; from there on it is computed in double precision.
const FormatRow kCurrencyRows[] = {
    {1e8, -5e4, "{0:#,,.#}M"},       {1e9, -5e5, "{0:#,,.}M"},           {1e10, -5e6, "{0:#,,,.##}B"},
    {1e11, -5e6, "{0:#,,,.##}B"},    {1e12, -5e6, "{0:#,,,.##}B"},       {1e15, -5e9, "{0:#,,,,.##}T"},
    {1e18, -5e12, "{0:#,,,,,.#}Qa"}, {kAbove, -5e15, "{0:#,,,,,,.#}Qi"},
};

template <size_t N>
const FormatRow& RowFor(const FormatRow (&rows)[N], double number) {
    for (const FormatRow& row : rows)
        if (number < row.below) return row;
    return rows[N - 1];  // NaN
}

}  // namespace

void CurrencyManager::Start() {
    currency = PlayerPrefs::GetFloat(GAME_CURRENCY, 0.0f);
    bool isNan = std::isnan(currency);
    Debug::Log(std::string("is nan ") + (isNan ? "True" : "False"));
    if (isNan) {
        PlayerPrefs::SetFloat(GAME_CURRENCY, 0.0f);
        currency = 0.0f;
    }
    ShowCurrency();
    levelCurrency = 0.0f;
    onCurrencyUpdate.Invoke(currency);
}

void CurrencyManager::AddCurrency(float amount) {
    // The stored balance, not the copy in memory, is the base of every change.
    currency = PlayerPrefs::GetFloat(GAME_CURRENCY, 0.0f);
    const float oldBalance = currency;

    if (hasFeedback) {
        if (amount < 0) {
            if (anim) anim->SetTrigger(lossTrigger);
        } else {
            StartCoroutine(AnimationFeedback(amount));
        }
    }
    if (!std::isnan(amount) && !std::isnan(currency)) {
        currency += amount;
        levelCurrency += amount;
    }
    if (!std::isnan(currency)) PlayerPrefs::SetFloat(GAME_CURRENCY, currency);
    onCurrencyUpdate.Invoke(currency);
    if (amount > 0) SoundManager::Play(GameSound::Coin);

    if (hasTextIncreasingEffect)
        StartCoroutine(IncreasingEffect(oldBalance, currency, amount > 0 ? 1.0f : 0.0f));
    else
        ShowCurrency();
}

void CurrencyManager::CollectLevelCurrency() {
    AddCurrency(levelCurrency);
}

void CurrencyManager::RemoveLevelCurrency() {
    AddCurrency(-levelCurrency);
}

void CurrencyManager::AddLevelCurrency(float amount) {
    levelCurrency += amount;
}

void CurrencyManager::FlyingCoins(int amount, Vector3 worldPosition) {
    float count = std::sqrt(static_cast<float>(amount));
    Debug::Log("Total coins spawned: " + NumberFormatter::DefaultFloatText(count));
    if (std::isnan(count)) return;
    count = std::clamp(count, 0.0f, 100.0f);
    if (!flyingCoin) return;
    RectTransform* target = coinIcon ? coinIcon->rectTransform() : nullptr;
    for (int spawned = 0; static_cast<float>(spawned) < count; ++spawned) {
        GameObject* copy = Instantiate(flyingCoin->gameObject(), spawnParent.TryGet());
        if (!copy) return;
        copy->transform()->SetPosition(worldPosition);
        if (auto* coin = copy->GetComponent<FlyingReward>()) coin->RewardSpawn(target);
    }
}

void CurrencyManager::ShowCurrency() {
    WriteLabels(DisplayPrice(currency));
}

void CurrencyManager::WriteLabels(const std::string& text) {
    for (const Ref<Text>& label : currencyTexts)
        if (label) label->text = text;
}

std::string CurrencyManager::DisplayPrice(float number) {
    const FormatRow& row = RowFor(kPriceRows, number);
    float shifted = number + static_cast<float>(row.offset);
    return NumberFormatter::Format(shifted, row.pattern, NumberFormatter::SingleDigits);
}

std::string CurrencyManager::DisplayCurrency(float number) {
    if (number < 1e7f) return DisplayPrice(number);
    const FormatRow& row = RowFor(kCurrencyRows, number);
    double shifted = static_cast<double>(number) + row.offset;
    return NumberFormatter::Format(shifted, row.pattern, NumberFormatter::DoubleDigits);
}

Routine CurrencyManager::AnimationFeedback(float /*amount*/) {
    co_await WaitForSeconds{feedbackDelay};
    if (anim) anim->SetTrigger(gainTrigger);
}

Routine CurrencyManager::IncreasingEffect(float start, float newValue, float delay) {
    co_await WaitForSeconds{delay};
    float t = 0.0f;
    while (t < increasingDuration) {
        float progress = std::clamp(t / increasingDuration, 0.0f, 1.0f);
        float value = start + (newValue - start) * progress;
        // Nearest integer, halves to even; kept in floating point so balances beyond the 32-bit range
        // count as well.
        WriteLabels(DisplayPrice(std::nearbyint(value)));
        co_await WaitForFixedUpdate{};
        t += Time::fixedDeltaTime;
    }
    WriteLabels(DisplayPrice(currency));
}

void CurrencyManager::Fields(FieldVisitor& v) {
    Behaviour::Fields(v);
    v("hasTextIncreasingEffect", hasTextIncreasingEffect);
    v("hasFeedback", hasFeedback);
    v("feedbackDelay", feedbackDelay, Ranges::Seconds);
    v("increasingDuration", increasingDuration);
    v("anim", anim);
    v("coinIcon", coinIcon);
    v("spawnParent", spawnParent);
    v("flyingCoin", flyingCoin);
    v("currencyTexts", currencyTexts);
    v("gainTrigger", gainTrigger);
    v("lossTrigger", lossTrigger);
}
