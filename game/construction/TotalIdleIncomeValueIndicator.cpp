/*
 * Shows the city's total idle income and keeps the label current. Start subscribes to the world
 * manager's change event and then shows the present total itself, because the event only brings
 * later changes; without a manager the label is left as it is.
 */
#include "game/construction/TotalIdleIncomeValueIndicator.h"

#include "engine/ui/Text.h"
#include "game/construction/ConstructionWorldManager.h"
#include "game/utility/MoneyConverter.h"

namespace game {

void TotalIdleIncomeValueIndicator::Declare(engine::Declaration<TotalIdleIncomeValueIndicator>& d) {
    d.Field("displayValue", &TotalIdleIncomeValueIndicator::displayValue);
}

void TotalIdleIncomeValueIndicator::Start() {
    ConstructionWorldManager* world = ConstructionWorldManager::Instance();
    if (world == nullptr) {
        return;
    }
    world->OnTotalIdleIncomeChanged.Add(this, [this](float income) { Show(income); });
    Show(world->TotalIdleIncome());
}

void TotalIdleIncomeValueIndicator::Show(float income) {
    if (displayValue) {
        displayValue->SetText(MoneyConverter::ReturnIdleMoneyString(income, 0, "", true));
    }
}

} // namespace game
