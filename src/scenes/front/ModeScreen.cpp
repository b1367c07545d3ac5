/*
 * Builds the mode selection screen and the match-found panel from the mode catalogue. The
 * catalogue index links everything: tile i, its icon, its optional level lock and the name, map
 * and scene lists all refer to mode i. The tiles report to one GameSelector, which also holds the
 * details card and the GameLoader of the match-found panel. The bottom buttons call Menu directly.
 * Both screens become children of the canvas root under the names "Modes" and "MatchFound", by
 * which the menu shows and hides them.
 */
#include "scenes/front/ModeScreen.h"

#include "game/frontend/GameLoader.h"
#include "game/frontend/GameSelector.h"
#include "game/frontend/Menu.h"
#include "game/frontend/ModeButton.h"
#include "game/progression/MapButton.h"
#include "platform/core/Core.h"
#include "platform/ui/Ui.h"
#include "scenes/front/FrontWidgets.h"
#include "scenes/GameContent.h"

namespace hf {
namespace {

using namespace front;

// Every mode in one even row: seven tiles fit the reference width of every screen shape.
const Vector2 kCell{232.0f, 214.0f};
// With seven tiles the row is 7 * 232 + 6 * 14 = 1708 wide; an eighth would add 246.
constexpr float kGap = 14.0f;
constexpr float kStatusSize = 21.0f;
const Color kBlue{0.25f, 0.5f, 0.95f, 1.0f};
const Color kRed{0.92f, 0.3f, 0.26f, 1.0f};
const Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};

// A picture per mode index, drawn from shapes in the unit square.
SpriteRef ModeIcon(int index) {
    // Shapes are added back to front, so later ones cover earlier ones. Indices 0 to 5 have
    // pictures of their own; any other index gets the die from the default case.
    auto s = std::make_shared<Sprite>("Mode " + std::to_string(index));
    switch (index) {
        case 0: s->AddEllipse({0.05f, 0.2f, 0.55f, 0.6f}, kBlue).AddEllipse({0.4f, 0.2f, 0.55f, 0.6f}, kRed); break;
        case 1:
            s->AddEllipse({0.15f, 0.05f, 0.65f, 0.65f}, Color{0.2f, 0.2f, 0.22f, 1.0f})
                .AddLine({0.62f, 0.62f}, {0.85f, 0.9f}, 8.0f, kGold);
            break;
        case 2:
            // The dark disc inside the red one leaves a ring, and the two white lines cross over
            // it from edge to edge.
            s->AddEllipse({0.15f, 0.15f, 0.7f, 0.7f}, kRed).AddEllipse({0.27f, 0.27f, 0.46f, 0.46f}, Color{0.1f, 0.1f, 0.12f, 1.0f})
                .AddLine({0.5f, 0.0f}, {0.5f, 1.0f}, 6.0f, kWhite).AddLine({0.0f, 0.5f}, {1.0f, 0.5f}, 6.0f, kWhite);
            break;
        case 3:
            s->AddRect({0.05f, 0.3f, 0.9f, 0.45f}, 6.0f, kGold)
                .AddEllipse({0.12f, 0.12f, 0.24f, 0.24f}, Color{0.2f, 0.2f, 0.22f, 1.0f})
                .AddEllipse({0.64f, 0.12f, 0.24f, 0.24f}, Color{0.2f, 0.2f, 0.22f, 1.0f});
            break;
        case 4:
            s->AddEllipse({0.2f, 0.15f, 0.6f, 0.7f}, Color{0.45f, 0.7f, 0.4f, 1.0f})
                .AddEllipse({0.3f, 0.5f, 0.14f, 0.14f}, Color{0.1f, 0.1f, 0.1f, 1.0f})
                .AddEllipse({0.56f, 0.5f, 0.14f, 0.14f}, Color{0.1f, 0.1f, 0.1f, 1.0f});
            break;
        case 5:
            s->AddEllipse({0.1f, 0.1f, 0.8f, 0.8f}, kBlue).AddEllipse({0.22f, 0.22f, 0.56f, 0.56f}, Color{0.1f, 0.1f, 0.12f, 1.0f})
                .AddEllipse({0.36f, 0.36f, 0.28f, 0.28f}, kGold);
            break;
        default:
            s->AddRect({0.15f, 0.15f, 0.7f, 0.7f}, 10.0f, kWhite);
            // Each dot is given by its centre, and half its size of 0.12 is taken off to get the
            // corner that AddEllipse expects.
            for (const Vector2 p : {Vector2{0.3f, 0.3f}, Vector2{0.5f, 0.5f}, Vector2{0.7f, 0.7f}, Vector2{0.3f, 0.7f}, Vector2{0.7f, 0.3f}})
                s->AddEllipse({p.x - 0.06f, p.y - 0.06f, 0.12f, 0.12f}, Color{0.1f, 0.1f, 0.12f, 1.0f});
            break;
    }
    return s;
}

SpriteRef FrameSprite(bool selected) {
    auto s = std::make_shared<Sprite>(selected ? "Mode frame selected" : "Mode frame");
    if (selected) {
        // The dark panel is inset over a full gold one, so the gold shows as a border: on a 232 by
        // 214 tile about 5.8 at the sides and 8.6 at top and bottom.
        s->AddRect({0.0f, 0.0f, 1.0f, 1.0f}, 16.0f, kGold).AddRect({0.025f, 0.04f, 0.95f, 0.92f}, 12.0f, Color{0.2f, 0.26f, 0.42f, 1.0f});
    } else {
        s->AddRect({0.0f, 0.0f, 1.0f, 1.0f}, 16.0f, Color{0.14f, 0.17f, 0.26f, 1.0f});
    }
    return s;
}

// The line at the foot of a tile that says why it cannot be played yet: inside the tile,
// under the name, clear of the icon.
Text& StatusLine(Image& tile, const char* name, const std::string& text) {
    // The line takes heights 10 to 40 of the tile. The name lies above it from 48 to 92, and the
    // icon from 100 to 196.
    Text& line = Label(tile, name, text, kStatusSize, {0.5f, 0.0f}, {0.0f, 10.0f}, {kCell.x - 16.0f, 30.0f});
    line.color = kGold;
    line.fontStyle = Text::FontStyle::Bold;
    return line;
}

// Builds one tile with its frame, icon, name and button. The tile object carries both the Button
// and the ModeButton, which is what lets BuildMapLock add its own component to the same object
// later.
ModeButton& BuildModeButton(RectTransform& grid, GameSelector& selector, int index, const ModeEntry& mode) {
    Image& frame = UiBuilder::CreateImage(grid, "Mode " + std::to_string(index), kWhite, FrameSprite(false), kCell);
    // Tiles are placed from the grid's left edge, so index 2 starts at 2 * (232 + 14) = 492.
    Place(*frame.rectTransform(), {0.0f, 1.0f}, {static_cast<float>(index) * (kCell.x + kGap), 0.0f});
    Button& button = frame.gameObject().AddComponent<Button>();
    button.targetGraphic = Ref<Graphic>(frame);
    Image& icon = UiBuilder::CreateImage(frame, "Icon", kWhite, ModeIcon(index), {96.0f, 96.0f});
    icon.raycastTarget = false;
    Place(*icon.rectTransform(), {0.5f, 1.0f}, {0.0f, -18.0f});
    Label(frame, "Name", mode.name, 24.0f, {0.5f, 0.0f}, {0.0f, 48.0f}, {kCell.x - 12.0f, 44.0f}).fontStyle = Text::FontStyle::Bold;
    ModeButton& mb = frame.gameObject().AddComponent<ModeButton>();
    mb.index = index;
    mb.manager = &selector;
    mb.frame = &frame;
    // The selector's highlight works by swapping these two sprites on the frame, so both are made
    // up front.
    mb.normal_sprite = FrameSprite(false);
    mb.selected_sprite = FrameSprite(true);
    mb.locked = mode.locked;
    if (mode.locked) {
        // Not selectable: a locked mode has no match to start. The tile is dimmed and says so
        // at its foot, like a tile waiting for its level.
        button.interactable = false;
        // The shade is added after the icon and name and before the status line, so it darkens the
        // first two and leaves the notice bright.
        Panel(frame, "Locked", Color{0.0f, 0.0f, 0.0f, 0.55f}, kCell, {0.5f, 0.5f}, Vector2(0.0f)).raycastTarget = false;
        icon.color = Color{1.0f, 1.0f, 1.0f, 0.27f};
        StatusLine(frame, "Status", "COMING SOON");
    } else {
        // Only a mode that is not locked gets a click handler, so a locked tile cannot select
        // itself even if its button were enabled.
        button.onClick.AddListener(mb, &ModeButton::Select_);
    }
    return mb;
}

// The lock of a mode's map by player level: the lock fades the tile's picture and writes the
// level that opens it at the tile's foot.
MapButton& BuildMapLock(ModeButton& tile, GameSelector& selector, int index, const ModeEntry& mode) {
    // Expects a tile from BuildModeButton: the children "Icon" and "Name" are looked up and used
    // without a test, so renaming them there breaks this.
    MapButton& map = tile.gameObject().AddComponent<MapButton>();
    map.manager = &selector;
    map.map_index = index;
    // The tile starts out locked, and unlockLevel is the player level that opens it.
    map.locked = true;
    map.unlockLevel = mode.unlockLevel;
    map.obj = &tile.gameObject();
    map.frame = tile.transform().Find("Icon")->gameObject().GetComponent<Image>();
    map.button = tile.GetComponent<Button>();
    map.name = tile.transform().Find("Name")->gameObject().GetComponent<Text>();
    // Starts as a blank; the real text depends on the player's level, which is not known at this
    // point.
    map.unlock_text = &StatusLine(*tile.GetComponent<Image>(), "UnlockText", " ");
    return map;
}

void BuildDetails(Image& screen, GameSelector& selector) {
    Image& card = Panel(screen, "Details", UiBuilder::style().panel, {1060.0f, 250.0f}, {0.5f, 0.0f}, {0.0f, 160.0f});
    // The first mode's icon is a starting picture; the selector holds the image so that it can
    // show the chosen mode instead.
    Image& icon = UiBuilder::CreateImage(card, "ModeIcon", kWhite, ModeIcon(0), {170.0f, 170.0f});
    icon.raycastTarget = false;
    Place(*icon.rectTransform(), {0.0f, 0.5f}, {30.0f, 0.0f});
    selector.mode_icon = &icon;
    // The tile above names the mode: the card tells where it is played and how.
    selector.map = &Label(card, "Map", "", 48.0f, {0.0f, 1.0f}, {230.0f, -20.0f}, {800.0f, 64.0f}, TextAnchor::MiddleLeft);
    selector.map->color = kGold;
    selector.map->fontStyle = Text::FontStyle::Bold;
    selector.description =
        &Label(card, "Description", "", 32.0f, {0.0f, 1.0f}, {230.0f, -100.0f}, {800.0f, 120.0f}, TextAnchor::UpperLeft);
    selector.description->color = kDim;
}

// The loader sits on the card inside the screen, so it is inactive for as long as the MatchFound
// screen is hidden.
GameLoader& BuildMatchFound(RectTransform& root, const ModeCatalog& table) {
    Image& screen = Screen(root, "MatchFound", kBackdrop);
    Image& card = Panel(screen, "Card", UiBuilder::style().panel, {1000.0f, 560.0f}, {0.5f, 0.5f}, Vector2(0.0f));
    Text& title = Label(card, "Title", "MATCH FOUND", 72.0f, {0.5f, 1.0f}, {0.0f, -40.0f}, {900.0f, 100.0f});
    title.fontStyle = Text::FontStyle::Bold;
    title.color = kGold;
    GameLoader& loader = card.gameObject().AddComponent<GameLoader>();
    loader.mode_text = &Label(card, "Mode", "", 52.0f, {0.5f, 1.0f}, {0.0f, -160.0f}, {900.0f, 70.0f});
    loader.map_text = &Label(card, "Map", "", 38.0f, {0.5f, 1.0f}, {0.0f, -240.0f}, {900.0f, 56.0f});
    loader.players_text = &Label(card, "Players", "", 38.0f, {0.5f, 1.0f}, {0.0f, -300.0f}, {900.0f, 56.0f});
    loader.players_text->color = kDim;
    Panel(card, "BarBack", Color{0.0f, 0.0f, 0.0f, 0.5f}, {800.0f, 40.0f}, {0.5f, 0.0f}, {0.0f, 80.0f});
    // Same size and place as the dark bar added before it, so the fill grows over that background
    // from empty to full width.
    Image& bar = UiBuilder::CreateImage(card, "LoadBar", Color{0.3f, 0.75f, 0.35f, 1.0f}, nullptr, {800.0f, 40.0f});
    bar.raycastTarget = false;
    bar.type = Image::Type::Filled;
    bar.fillMethod = Image::FillMethod::Horizontal;
    bar.fillAmount = 0.0f;
    Place(*bar.rectTransform(), {0.5f, 0.0f}, {0.0f, 80.0f});
    Label(card, "Hint", "Getting the match ready...", 30.0f, {0.5f, 0.0f}, {0.0f, 26.0f}, {900.0f, 44.0f}).color = kDim;
    loader.loadBar = &bar;
    // These lists come from the same catalogue as the tiles, so the chosen index has to mean the
    // same mode in each of them.
    loader.modes = table.Names();
    loader.maps = table.Maps();
    loader.playerCounts = table.Players();
    loader.mapScenes = table.Scenes();
    loader.fallbackScene = table.fallbackScene;
    loader.loadTimes = table.loadTimes;
    return loader;
}

}  // namespace

GameSelector& ModeScreen::Build(RectTransform& root, Menu& menu) {
    const ModeCatalog& table = GameContent::modes();
    Image& screen = Screen(root, "Modes", kBackdrop);
    GameSelector& selector = screen.gameObject().AddComponent<GameSelector>();
    Label(screen, "Title", "CHOOSE A MODE", 64.0f, {0.5f, 1.0f}, {0.0f, -130.0f}, {1200.0f, 80.0f}).fontStyle =
        Text::FontStyle::Bold;
    const auto count = static_cast<float>(table.modes.size());
    // There is one gap fewer than there are tiles, and the exact width keeps the row centred under
    // the title.
    const float width = count * kCell.x + (count - 1.0f) * kGap;
    RectTransform& grid = Place(UiBuilder::CreateRect(screen, "ModeGrid", {width, kCell.y}), {0.5f, 1.0f}, {0.0f, -230.0f});
    for (size_t i = 0; i < table.modes.size(); ++i) {
        ModeButton& tile = BuildModeButton(grid, selector, static_cast<int>(i), table.modes[i]);
        selector.modes.push_back(&tile);
        selector.icons.push_back(ModeIcon(static_cast<int>(i)));
        // The level lock is left out for a mode that is locked outright. Such a tile already shows
        // its notice at the foot, and a second line would be drawn on top of it. A mode with
        // unlockLevel 0 gets no lock at all.
        const bool levelLock = table.modes[i].unlockLevel > 0 && !table.modes[i].locked;
        // A mode without a lock still adds an empty Ref, so mapButtons[i] keeps matching modes[i];
        // code reading this list must test the entry first.
        selector.mapButtons.push_back(levelLock ? Ref<MapButton>(BuildMapLock(tile, selector, static_cast<int>(i), table.modes[i]))
                                                : Ref<MapButton>());
    }
    selector.names = table.Names();
    selector.descriptions = table.Descriptions();
    selector.maps = table.Maps();
    selector.scenes = table.Scenes();
    BuildDetails(screen, selector);
    // This button reaches 460 in from the right edge and the Lobby button starts at 480, which
    // leaves a gap of 20.
    ButtonAt(screen, "FindMatch", "FIND MATCH", {420.0f, 110.0f}, {1.0f, 0.0f}, {-40.0f, 40.0f}, Color{0.95f, 0.62f, 0.15f, 1.0f})
        .onClick.AddListener(menu, &Menu::LoadGame);
    ButtonAt(screen, "Lobby", "LOBBY", {300.0f, 110.0f}, {1.0f, 0.0f}, {-480.0f, 40.0f}, UiBuilder::style().button)
        .onClick.AddListener(menu, &Menu::GoLobby);
    // Leaving goes through SaveGameModes rather than a plain close, so the way back is also the
    // point where Menu handles the choice.
    ButtonAt(screen, "Back", "BACK", {300.0f, 110.0f}, {0.0f, 0.0f}, {40.0f, 40.0f}, Color{0.16f, 0.22f, 0.36f, 0.95f})
        .onClick.AddListener(menu, &Menu::SaveGameModes);
    selector.loader = &BuildMatchFound(root, table);
    // Points at the whole screen, not the card that holds the loader. BuildMatchFound has to run
    // first, since it creates the object found here.
    selector.loadingMenu = &root.transform().Find("MatchFound")->gameObject();
    return selector;
}

}  // namespace hf
