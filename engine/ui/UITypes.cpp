/*
 * Ties the text names used by scene files and templates to the interface's enums and component
 * classes. The enums come first, each as a list of name and value pairs, followed by the component
 * types under their class names. The names must match those written in the data, so renaming a
 * class or an enumerator in C++ is no reason to change its string here.
 */
#include "engine/ui/UITypes.h"

#include "engine/serialization/Enums.h"
#include "engine/serialization/Types.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UIParticleSystem.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace engine {

void RegisterUITypes() {
    // An enumerator can be named in data through its pair here, so a new one needs its own entry.
    Enums::Register<ImageType>("ImageType", {{"Simple", ImageType::Simple}, {"Filled", ImageType::Filled}});
    Enums::Register<FillMethod>("FillMethod", {{"Horizontal", FillMethod::Horizontal},
                                               {"Vertical", FillMethod::Vertical},
                                               {"Radial90", FillMethod::Radial90},
                                               {"Radial180", FillMethod::Radial180},
                                               {"Radial360", FillMethod::Radial360}});
    Enums::Register<FillOrigin>("FillOrigin", {{"Bottom", FillOrigin::Bottom},
                                               {"Right", FillOrigin::Right},
                                               {"Top", FillOrigin::Top},
                                               {"Left", FillOrigin::Left}});
    // The names form a grid of three rows by three columns, with the vertical part first:
    // LowerCenter is the bottom row, middle column.
    Enums::Register<TextAlignment>("TextAlignment", {{"UpperLeft", TextAlignment::UpperLeft},
                                                     {"UpperCenter", TextAlignment::UpperCenter},
                                                     {"UpperRight", TextAlignment::UpperRight},
                                                     {"MiddleLeft", TextAlignment::MiddleLeft},
                                                     {"MiddleCenter", TextAlignment::MiddleCenter},
                                                     {"MiddleRight", TextAlignment::MiddleRight},
                                                     {"LowerLeft", TextAlignment::LowerLeft},
                                                     {"LowerCenter", TextAlignment::LowerCenter},
                                                     {"LowerRight", TextAlignment::LowerRight}});
    Enums::Register<RenderMode>("RenderMode", {{"ScreenSpaceOverlay", RenderMode::ScreenSpaceOverlay},
                                               {"WorldSpace", RenderMode::WorldSpace}});
    Enums::Register<ScreenMatchMode>(
        "ScreenMatchMode",
        {{"MatchWidthOrHeight", ScreenMatchMode::MatchWidthOrHeight}, {"Expand", ScreenMatchMode::Expand}});
    // There is one direction for each axis.
    Enums::Register<ScrollbarDirection>(
        "ScrollbarDirection",
        {{"LeftToRight", ScrollbarDirection::LeftToRight}, {"BottomToTop", ScrollbarDirection::BottomToTop}});
    Types::Register<RectTransform>("RectTransform");
    Types::Register<Canvas>("Canvas");
    Types::Register<CanvasGroup>("CanvasGroup");
    Types::Register<CanvasScaler>("CanvasScaler");
    Types::Register<Image>("Image");
    Types::Register<Text>("Text");
    Types::Register<Button>("Button");
    Types::Register<Toggle>("Toggle");
    // The group's Declare lists allowSwitchOff alone. Its members are not declared; they come in
    // through Register, which is private and open to Toggle as a friend.
    Types::Register<ToggleGroup>("ToggleGroup");
    Types::Register<Slider>("Slider");
    Types::Register<Scrollbar>("Scrollbar");
    Types::Register<ScrollRect>("ScrollRect");
    // The shared base LayoutGroup has no entry of its own. VerticalLayoutGroup, for one, brings in
    // the base's fields by calling Inherit in its Declare, so a field added to the base's
    // declaration reaches it without a change here.
    Types::Register<HorizontalLayoutGroup>("HorizontalLayoutGroup");
    Types::Register<VerticalLayoutGroup>("VerticalLayoutGroup");
    Types::Register<GridLayoutGroup>("GridLayoutGroup");
    Types::Register<EventSystem>("EventSystem");
    // Its declared fields are the burst settings, target, sprite and colour; particles in flight
    // are not among them.
    Types::Register<UIParticleSystem>("UIParticleSystem");
}

} // namespace engine
