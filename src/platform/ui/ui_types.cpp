/*
 * Fills a type registry with the interface's enumerations, records and components under string
 * names, along with the properties and operations some of them offer. One function does it in a
 * fixed order: enumerations first, then the rest, with each base class ahead of the classes that
 * name it and ColorBlock ahead of Selectable, which holds one. No state is kept here; everything
 * goes into the registry passed in.
 */
#include "platform/ui/ui_types.h"

#include "platform/engine/type_registry.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/event_trigger.h"
#include "platform/ui/image.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/mask.h"
#include "platform/ui/modal_dim.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "platform/ui/touch_words.h"

namespace engine {

// The strings stand apart from the C++ identifiers: renaming a class or enumerator leaves its
// registered name as it was, and a new enumerator needs a row of its own.
void registerUiTypes(TypeRegistry& r) {
  r.enumeration<TextAnchor>("TextAnchor", {{"UpperLeft", TextAnchor::UpperLeft},
                                           {"UpperCenter", TextAnchor::UpperCenter},
                                           {"UpperRight", TextAnchor::UpperRight},
                                           {"MiddleLeft", TextAnchor::MiddleLeft},
                                           {"MiddleCenter", TextAnchor::MiddleCenter},
                                           {"MiddleRight", TextAnchor::MiddleRight},
                                           {"LowerLeft", TextAnchor::LowerLeft},
                                           {"LowerCenter", TextAnchor::LowerCenter},
                                           {"LowerRight", TextAnchor::LowerRight}});
  r.enumeration<ImageType>("ImageType",
                           {{"Simple", ImageType::Simple}, {"Filled", ImageType::Filled}});
  r.enumeration<MovementType>("MovementType", {{"Unrestricted", MovementType::Unrestricted},
                                               {"Elastic", MovementType::Elastic},
                                               {"Clamped", MovementType::Clamped}});
  r.enumeration<EventTriggerType>("EventTriggerType",
                                  {{"PointerEnter", EventTriggerType::PointerEnter},
                                   {"PointerExit", EventTriggerType::PointerExit},
                                   {"PointerDown", EventTriggerType::PointerDown},
                                   {"PointerUp", EventTriggerType::PointerUp},
                                   {"PointerClick", EventTriggerType::PointerClick},
                                   {"BeginDrag", EventTriggerType::BeginDrag},
                                   {"Drag", EventTriggerType::Drag},
                                   {"EndDrag", EventTriggerType::EndDrag},
                                   {"Drop", EventTriggerType::Drop},
                                   {"Scroll", EventTriggerType::Scroll}});

  // The anchored position is no public field: it depends on the anchor reference, so it goes
  // through the accessors. With the reference at (400, 300), setting (10, -20) means a local
  // position of (410, 280).
  r.component<RectTransform>("RectTransform")
      .fields()
      .property<Vec2>(
          "anchoredPosition", [](const RectTransform& t) { return t.anchoredPosition(); },
          [](RectTransform& t, const Vec2& v) { t.setAnchoredPosition(v); });

  r.component<Canvas>("Canvas").fields();

  r.component<Graphic>("Graphic").fields();
  r.component<Image>("Image").base<Graphic>().fields();
  // Text's constructor turns raycastTarget off, so a new label starts out not catching pointers.
  r.component<Text>("Text").base<Graphic>().fields();
  r.component<ModalDim>("ModalDim").fields();
  r.component<TouchWords>("TouchWords").fields();

  // A record, not a component: Selectable holds it by value in `colors`.
  r.record<ColorBlock>("ColorBlock").fields();
  r.component<Selectable>("Selectable").fields().op("Select", &Selectable::Select);
  r.component<Button>("Button").base<Selectable>().fields().op("Press", &Button::Press);
  // SetIsOn is bound to the notifying setter, so a changed value runs the toggle's calls and
  // listeners; setIsOnWithoutNotify gets no name here.
  r.component<Toggle>("Toggle")
      .base<Selectable>()
      .fields()
      .op("Press", &Toggle::Press)
      .op("SetIsOn", &Toggle::setIsOn);

  // The scroll position has no field behind it, so it too goes through accessors; (0, 1) shows the
  // content's top left corner.
  r.component<ScrollRect>("ScrollRect")
      .fields()
      .property<Vec2>(
          "normalizedPosition", [](const ScrollRect& s) { return s.normalizedPosition(); },
          [](ScrollRect& s, const Vec2& v) { s.setNormalizedPosition(v); });

  r.component<Mask>("Mask").fields();
  r.component<RectMask2D>("RectMask2D");

  r.component<LayoutGroup>("LayoutGroup").fields();
  r.component<HorizontalLayoutGroup>("HorizontalLayoutGroup").base<LayoutGroup>();
  r.component<VerticalLayoutGroup>("VerticalLayoutGroup").base<LayoutGroup>();

  r.component<EventSystem>("EventSystem")
      .fields()
      .op("ClearSelection", &EventSystem::clearSelection);

  r.record<EventTriggerEntry>("EventTriggerEntry").fields();
  r.component<EventTrigger>("EventTrigger").fields();
}

}  // namespace engine
