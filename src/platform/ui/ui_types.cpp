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

  r.component<RectTransform>("RectTransform")
      .field("anchorMin", &RectTransform::anchorMin)
      .field("anchorMax", &RectTransform::anchorMax)
      .field("pivot", &RectTransform::pivot)
      .field("sizeDelta", &RectTransform::sizeDelta)
      .property<Vec2>(
          "anchoredPosition", [](const RectTransform& t) { return t.anchoredPosition(); },
          [](RectTransform& t, const Vec2& v) { t.setAnchoredPosition(v); });

  r.component<Canvas>("Canvas")
      .field("referenceResolution", &Canvas::referenceResolution)
      .field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
      .field("sortingOrder", &Canvas::sortingOrder);

  r.component<Graphic>("Graphic")
      .field("color", &Graphic::color)
      .field("raycastTarget", &Graphic::raycastTarget);
  r.component<Image>("Image")
      .base<Graphic>()
      .field("sprite", &Image::sprite)
      .field("type", &Image::type)
      .field("fillAmount", &Image::fillAmount)
      .field("preserveAspect", &Image::preserveAspect);
  r.component<Text>("Text")
      .base<Graphic>()
      .field("text", &Text::text)
      .field("fontSize", &Text::fontSize)
      .field("alignment", &Text::alignment)
      .field("shadow", &Text::shadow);
  r.component<ModalDim>("ModalDim").field("dim", &ModalDim::dim);
  r.component<TouchWords>("TouchWords")
      .field("touch", &TouchWords::touch)
      .field("hide", &TouchWords::hide);

  r.record<ColorBlock>("ColorBlock")
      .field("normalColor", &ColorBlock::normalColor)
      .field("highlightedColor", &ColorBlock::highlightedColor)
      .field("pressedColor", &ColorBlock::pressedColor)
      .field("selectedColor", &ColorBlock::selectedColor)
      .field("disabledColor", &ColorBlock::disabledColor)
      .field("colorMultiplier", &ColorBlock::colorMultiplier);
  r.component<Selectable>("Selectable")
      .field("interactable", &Selectable::interactable)
      .field("colors", &Selectable::colors)
      .field("targetGraphic", &Selectable::targetGraphic)
      .op("Select", &Selectable::Select);
  r.component<Button>("Button")
      .base<Selectable>()
      .field("onClick", &Button::onClick)
      .op("Press", &Button::Press);
  r.component<Toggle>("Toggle")
      .base<Selectable>()
      .field("isOn", &Toggle::isOn)
      .field("onValueChanged", &Toggle::onValueChanged)
      .field("graphic", &Toggle::graphic)
      .op("Press", &Toggle::Press)
      .op("SetIsOn", &Toggle::setIsOn);

  r.component<ScrollRect>("ScrollRect")
      .field("content", &ScrollRect::content)
      .field("viewport", &ScrollRect::viewport)
      .field("horizontal", &ScrollRect::horizontal)
      .field("vertical", &ScrollRect::vertical)
      .field("movementType", &ScrollRect::movementType)
      .field("elasticity", &ScrollRect::elasticity)
      .field("inertia", &ScrollRect::inertia)
      .field("decelerationRate", &ScrollRect::decelerationRate)
      .field("scrollSensitivity", &ScrollRect::scrollSensitivity)
      .field("onValueChanged", &ScrollRect::onValueChanged)
      .property<Vec2>(
          "normalizedPosition", [](const ScrollRect& s) { return s.normalizedPosition(); },
          [](ScrollRect& s, const Vec2& v) { s.setNormalizedPosition(v); });

  r.component<Mask>("Mask").field("showMaskGraphic", &Mask::showMaskGraphic);
  r.component<RectMask2D>("RectMask2D");

  r.component<LayoutGroup>("LayoutGroup")
      .field("paddingLeft", &LayoutGroup::paddingLeft)
      .field("paddingRight", &LayoutGroup::paddingRight)
      .field("paddingTop", &LayoutGroup::paddingTop)
      .field("paddingBottom", &LayoutGroup::paddingBottom)
      .field("spacing", &LayoutGroup::spacing)
      .field("childAlignment", &LayoutGroup::childAlignment)
      .field("childControlCross", &LayoutGroup::childControlCross)
      .field("fitContent", &LayoutGroup::fitContent);
  r.component<HorizontalLayoutGroup>("HorizontalLayoutGroup").base<LayoutGroup>();
  r.component<VerticalLayoutGroup>("VerticalLayoutGroup").base<LayoutGroup>();

  r.component<EventSystem>("EventSystem")
      .field("dragThreshold", &EventSystem::dragThreshold)
      .op("ClearSelection", &EventSystem::clearSelection);

  r.record<EventTriggerEntry>("EventTriggerEntry")
      .field("eventID", &EventTriggerEntry::eventID)
      .field("callback", &EventTriggerEntry::callback);
  r.component<EventTrigger>("EventTrigger").field("triggers", &EventTrigger::triggers);
}

}  // namespace engine
