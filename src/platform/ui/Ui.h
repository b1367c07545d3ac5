#pragma once
// Everything of the UI layer a scene or a game component usually needs.
//
// A screen, as scene code builds it (the UiService in the engine routes input and draws):
//
//     Canvas& canvas = UiBuilder::CreateCanvas(scene, "HUD", {1920, 1080});
//     Text& kills = UiBuilder::CreateText(canvas, "Kills", "<b>0</b> / 0", 40);
//     kills.rectTransform()->SetAnchor({0.5f, 1.0f});          // top centre
//     kills.rectTransform()->anchoredPosition = {0, -60};
//     Button& play = UiBuilder::CreateButton(canvas, "Play", "PLAY");
//     play.onClick.AddListener(menu, &Menu::Play);              // a public operation
//     Slider& volume = UiBuilder::CreateSlider(canvas, "Volume", 0, 10, 7);
//     volume.onValueChanged.AddListener(settings, &Settings::SetVolume);
//
// Game components receive raw pointer events by implementing the interfaces of
// EventInterfaces.h (a look pad: IPointerDownHandler, IDragHandler, IEndDragHandler,
// IPointerUpHandler) on an object with a raycast-target graphic.
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/core/Color.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/EventInterfaces.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiBuilder.h"
#include "platform/ui/UiEvent.h"
#include "platform/ui/UiService.h"
