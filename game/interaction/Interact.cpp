#include "game/interaction/Interact.h"

#include <optional>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/Texts.h"
#include "game/Visibility.h"
#include "game/flow/Awakeningtrigger.h"
#include "game/flow/SceneOperator.h"
#include "game/flow/Scenetransition.h"
#include "game/ghosts/AnimationHandler.h"
#include "game/ghosts/GhostSound.h"
#include "game/ghosts/Ghostneeds.h"
#include "game/ghosts/Toyghost.h"
#include "game/interaction/BeganTouch.h"
#include "game/interaction/Cantouch.h"
#include "game/interaction/DoorOpen.h"
#include "game/interaction/Drawer.h"
#include "game/interaction/Enddoor.h"
#include "game/interaction/Lockerinteract.h"
#include "game/interaction/Opensystem.h"
#include "game/interaction/Percount.h"
#include "game/interaction/Piecking.h"
#include "game/interaction/Switch.h"
#include "game/interaction/TalkativeInter.h"
#include "game/items/AdminProfile.h"
#include "game/items/CCTVcontrol.h"
#include "game/items/Collectables.h"
#include "game/items/ComputerUi.h"
#include "game/items/DisplayInventory.h"
#include "game/items/Inventory.h"
#include "game/items/Itemdestroyer.h"
#include "game/items/Items.h"
#include "game/items/Phonefall.h"
#include "game/items/PutCCTV.h"
#include "game/settings/Activephone.h"
#include "game/state/Keys.h"
#include "game/state/Store.h"
#include "game/state/StoryData.h"

namespace game {

NW_REGISTER(Interact) {
    type.field("panelintern", &Interact::panelintern);
    type.field("collectext", &Interact::collectext);
    type.field("Collected", &Interact::Collected);
    type.field("touchArea", &Interact::touchArea);
    type.field("touchArea1", &Interact::touchArea1);
    type.field("touchArea2", &Interact::touchArea2);
    type.field("touchTalk1", &Interact::touchTalk1);
    type.field("touchTalk2", &Interact::touchTalk2);
    type.field("detectionRange", &Interact::detectionRange);
    type.field("pickup", &Interact::pickup);
    type.field("sounds", &Interact::sounds);
    type.field("sceneselect", &Interact::sceneselect);
    type.field("interactimage", &Interact::interactimage);
    type.field("interactivebutton", &Interact::interactivebutton);
    type.field("Paneltrans", &Interact::Paneltrans);
    type.field("range", &Interact::range);
    type.field("fpscam", &Interact::fpscam);
    type.field("voidwall", &Interact::voidwall);
    type.field("Admins", &Interact::Admins);
    type.field("TalkativeObj", &Interact::TalkativeObj);
    type.field("Switch", &Interact::Switch);
    type.field("Ghost", &Interact::Ghost);
    type.field("CanOpenCanclose", &Interact::CanOpenCanclose);
    type.field("CCtv", &Interact::CCtv);
    type.field("Collectables", &Interact::Collectables);
    type.field("Drawer", &Interact::Drawer);
    type.field("Cantouch", &Interact::Cantouch);
    type.field("Item", &Interact::Item);
    type.field("Computer", &Interact::Computer);
    type.field("House", &Interact::House);
    type.field("Padlocks", &Interact::Padlocks);
    type.field("Doors", &Interact::Doors);
    type.operation("InactiveCollect", &Interact::InactiveCollect);
    type.operation("Inactivepanel", &Interact::Inactivepanel);
}

// --- frame ---

void Interact::start() {
    Visibility::set(Collected, false);
    hideAllSlots();
    Visibility::set(panelintern, false);
}

void Interact::update() {
    _selection = {};
    writeDiskCount();
    if (!fpscam) return;
    engine::PhysicsWorld* physics = world().system<engine::PhysicsWorld>();
    const engine::Transform& view = fpscam->transform();
    std::optional<engine::RaycastHit> hit;
    if (physics) hit = physics->raycast(view.position(), view.forward(), range);
    if (!hit || !hit->gameObject) {
        semigate = false;
        hideAllSlots();
        hideAllButtons();
        return;
    }
    runBranchFor(*hit->gameObject);
}

void Interact::runBranchFor(engine::GameObject& target) {
    // One tag per object, so at most one branch runs; an unknown tag leaves the screen as it was.
    const std::string& tag = target.tag();
    if (tag == voidwall) untaggedBranch();
    if (tag == Admins) adminBranch(target);
    if (tag == TalkativeObj) talkativeBranch(target);
    if (tag == Switch) switchBranch(target);
    if (tag == Ghost) ghostBranch(target);
    if (tag == CanOpenCanclose) swingingDoorBranch(target);
    if (tag == CCtv) cctvBranch(target);
    if (tag == Collectables) collectableBranch(target);
    if (tag == Drawer) drawerBranch(target);
    if (tag == Cantouch) barrierBranch(target);
    if (tag == Item) itemBranch(target);
    if (tag == Computer) computerBranch(target);
    if (tag == House) houseDoorBranch();
    if (tag == Padlocks) locksBranch(target);
    if (tag == Doors) sceneDoorBranch(target);
}

void Interact::InactiveCollect() {
    Visibility::set(Collected, false);
}

void Interact::Inactivepanel() {
    Visibility::set(panelintern, false);
}

bool Interact::IsTouching(const engine::Ref<engine::RectTransform>& area) const {
    return BeganTouch::inside(world(), area.get());
}

void Interact::writeDiskCount() {
    const int disks = Store::getInt(world(), Keys::Disk);
    Texts::write(collectext.get(), Texts::CollectedDiskPrefix, Store::language(world()),
                 std::to_string(disks) + "/10");
}

// --- prompt slots and buttons ---

void Interact::showOnlySlot(int k) {
    Visibility::showOnly(interactimage, k);
}

void Interact::showOnlySlots(int a, int b) {
    Visibility::showOnly(interactimage, a, b);
}

void Interact::showOnlyButton(int k) {
    Visibility::showOnly(interactivebutton, k);
}

void Interact::showOnlyButtons(int a, int b) {
    Visibility::showOnly(interactivebutton, a, b);
}

void Interact::hideAllSlots() {
    Visibility::setAll(interactimage, false);
}

void Interact::hideAllButtons() {
    Visibility::setAll(interactivebutton, false);
}

void Interact::setSlot(int k, const LocalizedText& text) {
    if (k < 0 || k >= static_cast<int>(interactimage.size())) return;
    engine::GameObject* slot = interactimage[static_cast<size_t>(k)].get();
    if (!slot) return;
    engine::Label* label = slot->getComponent<engine::Label>();
    if (!label) label = slot->getComponentInChildren<engine::Label>(true);
    Texts::write(label, text, Store::language(world()));
}

void Interact::playSound(size_t index) {
    if (pickup && index < sounds.size() && sounds[index]) pickup->playOneShot(sounds[index]);
}

void Interact::playTransition() {
    engine::GameObject* panel = Paneltrans.get();
    if (!panel) return;
    if (auto* animator = panel->getComponent<engine::Animator>()) animator->play("Transition");
}

int Interact::stage() const {
    return Store::stage(world());
}

// --- "Untagged" ---

void Interact::untaggedBranch() {
    hideAllSlots();
    hideAllButtons();
}

// --- ghost answers ---

void Interact::adminBranch(engine::GameObject& target) {
    const std::string& name = target.name();
    if (name == "Ombrin") {
        AdminProfile::Ombrin = 1;
        if (Store::getInt(world(), Keys::Teds) == 1) {
            offerGhostAnswers(target, Texts::GiveStuffToy, Texts::GetOutOfMyWay, true);
        } else {
            showOnlySlot(3);
            setSlot(3, Texts::SheWantsHerToys);
        }
    }
    if (name == "Bigti") {
        setSlot(3, Texts::TragicDeath);
        showOnlySlot(3);
        AdminProfile::mgabigti = 1;
    }
    if (name == "Brennock") {
        AdminProfile::corvith = 1;
        offerGhostAnswers(target, Texts::AreYouLonely, Texts::WantSomethingHelp, false);
    }
    if (name == "Eldermoss") {
        AdminProfile::Pemble = 1;
        offerGhostAnswers(target, Texts::AreYouLonely, Texts::WantSomethingHelp, false);
    }
}

void Interact::offerGhostAnswers(engine::GameObject& target, const LocalizedText& first,
                                 const LocalizedText& second, bool givesToy) {
    showOnlyButtons(3, 4);
    showOnlySlots(4, 5);
    setSlot(4, first);
    setSlot(5, second);
    GhostSound* voice = target.getComponent<GhostSound>();
    if (IsTouching(touchTalk1)) {
        if (voice) voice->ResponseTwo();
        if (givesToy) {
            if (auto* needs = target.getComponent<Ghostneeds>()) needs->Giveit();
            Toyghost::_toyint = 1;
        }
    }
    if (IsTouching(touchTalk2) && voice) voice->ResponseOne();
}

void Interact::ghostBranch(engine::GameObject& target) {
    showOnlySlot(3);
    showOnlyButton(0);
    setSlot(3, Texts::SheWantsHerToysSpaced);
    GhostSound* voice = target.getComponent<GhostSound>();
    const engine::Input* input = world().system<engine::Input>();
    if (!voice || !input) return;
    if (input->keyDown("q")) voice->ResponseTwo();
    if (input->keyDown("r")) voice->ResponseOne();
}

// --- inspectable objects ---

void Interact::talkativeBranch(engine::GameObject& target) {
    showOnlySlot(3);
    showOnlyButton(0);
    TalkativeInter* talk = target.getComponent<TalkativeInter>();
    if (!talk) {
        setSlot(3, Texts::NothingSpecial);
        return;
    }
    const bool isBed = talk->ID == "Bed";
    if (isBed) {
        const int s = stage();
        if (s == 1)
            setSlot(3, Texts::SetUpCctvBeforeSleep);
        else if (s == 2 || s == 3)
            setSlot(3, Texts::GoToSleep);
        else if (s >= 4)
            setSlot(3, Texts::CantSleepPrompt);
    } else {
        setSlot(3, Texts::Inspect);
    }
    if (!IsTouching(touchArea)) return;
    const int s = stage();
    if (isBed && (s == 1 || s == 3)) {
        setSlot(3, Texts::NotNow);
        return;
    }
    if (isBed && s != 2) return;
    talk->Interactthat();
    if (auto* counted = target.getComponent<Percount>()) counted->Interact();
}

// --- switches, swinging doors, drawers, barriers ---

void Interact::switchBranch(engine::GameObject& target) {
    showOnlySlot(3);
    showOnlyButton(0);
    auto* lightSwitch = target.getComponent<game::Switch>();
    if (!lightSwitch) return;
    setSlot(3, lightSwitch->isLight ? Texts::TurnOff : Texts::TurnOn);
    if (IsTouching(touchArea)) lightSwitch->IsofforOn();
}

void Interact::swingingDoorBranch(engine::GameObject& target) {
    auto* door = target.getComponent<Opensystem>();
    if (!door) return;
    auto* peek = target.getComponent<Piecking>();
    if (!peek) {
        if (door->isopen) {
            setSlot(3, Texts::Close);
        } else {
            setSlot(3, Texts::OpenDoor);
            showOnlyButton(1);
        }
    } else if (peek->enabled()) {
        if (door->isopen) {
            showOnlyButton(1);
            showOnlySlot(1);
            setSlot(3, Texts::Close);
            peek->iscontrolable = false;
        } else if (stage() == 3) {
            showOnlySlot(3);
            setSlot(3, Texts::SeeItThroughCctvFirst);
            showOnlyButtons(1, 2);
        } else {
            showOnlySlots(1, 2);
            setSlot(1, Texts::PeekDoorOpen);
            setSlot(2, Texts::PeekDoorPeep);
            peek->iscontrolable = true;
            showOnlyButtons(1, 2);
        }
    } else {
        if (door->isopen) {
            showOnlyButton(1);
            showOnlySlot(1);
            setSlot(3, Texts::Close);
        } else {
            setSlot(3, Texts::OpenDoor);
            showOnlySlot(1);
            showOnlyButton(1);
        }
    }
    if (!IsTouching(touchArea1)) return;
    if (stage() == 3) {
        engine::Log::write("Can't open");
    } else {
        door->isopen = !door->isopen;
        door->Playaudio();
    }
    auto* awakening = target.getComponent<Awakeningtrigger>();
    if (awakening && stage() == 4) {
        awakening->isGoingscenematic = true;
        awakening->Goingplay();
    }
}

void Interact::drawerBranch(engine::GameObject& target) {
    auto* drawer = target.getComponent<game::Drawer>();
    if (!drawer) return;
    showOnlySlot(3);
    showOnlyButton(0);
    setSlot(3, Texts::Open);
    setSlot(3, drawer->isOpen ? Texts::Close : Texts::Open);
    if (!IsTouching(touchArea)) return;
    playSound(3);
    drawer->isOpen = !drawer->isOpen;
}

namespace {
/// What a barrier needs, by its AllowID.
struct BarrierRule {
    int allowId;
    const char* ownedKey;                // stored 1 once the item was picked up
    engine::ClassField<bool>* heldFlag;  // the item is the chosen tool
    const LocalizedText* notFound;       // remark while the item was never picked up
    const LocalizedText* notSelected;    // hint while it is owned but not chosen
    bool panelFirst;                     // order A: panel and Open before the record
    bool opensLastDoor;                  // Openlast of an Enddoor afterwards
};

const BarrierRule* barrierRuleFor(int allowId) {
    static const BarrierRule rules[] = {
        {0, Keys::key, &DisplayInventory::key1, &Texts::DoorNeedsKey, &Texts::SelectKey1, true, true},
        {1, Keys::Crwbar, &DisplayInventory::hammer, &Texts::NeedHammer, &Texts::SelectHammer, false, false},
        {2, Keys::mstrkey, &DisplayInventory::key2, &Texts::NoKeyYet, &Texts::SelectKey2, false, true},
        {5, Keys::mstrkey3, &DisplayInventory::key3, &Texts::AnotherKey, &Texts::SelectKey3, false, true},
    };
    for (const BarrierRule& rule : rules)
        if (rule.allowId == allowId) return &rule;
    return nullptr;
}
}  // namespace

void Interact::barrierBranch(engine::GameObject& target) {
    auto* barrier = target.getComponent<game::Cantouch>();
    if (!barrier) return;
    showOnlySlot(3);
    showOnlyButton(0);
    const BarrierRule* rule = barrierRuleFor(barrier->AllowID);
    if (!rule) return;
    if (Store::getInt(world(), rule->ownedKey) != 1) {
        setSlot(3, *rule->notFound);
        return;
    }
    if (!rule->heldFlag->get()) {
        setSlot(3, *rule->notSelected);
        return;
    }
    if (DisplayInventory::Hideit) {
        setSlot(3, Texts::ShakeYourPhone);
        return;
    }
    setSlot(3, Texts::Open);
    if (!IsTouching(touchArea)) return;
    auto* record = target.getComponent<DoorOpen>();
    if (!rule->panelFirst && record) record->OpenObject();
    Visibility::set(panelintern, true);
    barrier->Open();
    invoke("Inactivepanel", 2.f);
    if (rule->panelFirst && record) record->OpenObject();
    if (rule->opensLastDoor)
        if (auto* lastDoor = target.getComponent<Enddoor>()) lastDoor->Openlast();
}

// --- pick-ups ---

void Interact::collectableBranch(engine::GameObject& target) {
    auto* disk = target.getComponent<game::Collectables>();
    if (!disk) return;
    showOnlySlot(3);
    showOnlyButton(0);
    setSlot(3, Texts::Collect);
    if (!IsTouching(touchArea)) return;
    playSound(0);
    disk->CollectObject();
    invoke("InactiveCollect", 1.f);
    Visibility::set(Collected, true);
}

void Interact::itemBranch(engine::GameObject& target) {
    setSlot(3, Texts::Pick);
    showOnlySlot(3);
    showOnlyButton(0);
    if (!IsTouching(touchArea)) return;
    if (auto* picture = target.getComponent<AnimationHandler>()) picture->Playanims();
    if (auto* phone = target.getComponent<Phonefall>()) {
        playSound(0);
        phone->Destroythis();
    }
    auto* item = target.getComponent<Items>();
    if (!item) return;
    auto* record = target.getComponent<Itemdestroyer>();
    auto recordPickUp = [record] {
        if (record) record->CollectedObject();
    };
    switch (item->ItemID) {
        case 1:
            playSound(0);
            item->GetCrobar();
            engine::Log::write(std::to_string(Inventory::Crobar.get()));
            recordPickUp();
            break;
        case 2:
            playSound(1);
            item->Getmasterkey_2();
            recordPickUp();
            break;
        case 3:
            playSound(1);
            item->GetMasterkey();
            recordPickUp();
            break;
        case 4:
            playSound(2);
            item->GetPaper();
            break;
        case 5:
            playSound(1);
            item->GetMasterkey_3();
            recordPickUp();
            break;
        case 6:
            playSound(0);
            item->GetTeddy();
            recordPickUp();
            break;
        default:
            break;
    }
}

// --- computer and CCTV ---

void Interact::cctvBranch(engine::GameObject& target) {
    showOnlySlot(3);
    showOnlyButton(0);
    if (auto* mark = target.getComponent<PutCCTV>()) {
        if (CCTVcontrol::Addcctv == 0) setSlot(3, Texts::NoCctvInHands);
        if (CCTVcontrol::Addcctv == 1) {
            setSlot(3, Texts::InstallCctv);
            if (IsTouching(touchArea)) {
                mark->CCTVonXmark();
                CCTVcontrol::Addcctv = 0;
            }
        }
        return;
    }
    if (CCTVcontrol::Addcctv == 0) {
        setSlot(3, Texts::PickUpCctv);
        if (IsTouching(touchArea)) CCTVcontrol::Addcctv = 1;
    }
    if (CCTVcontrol::Addcctv == 1) setSlot(3, Texts::SetUpThisOneFirst);
}

void Interact::computerBranch(engine::GameObject& target) {
    auto* computer = target.getComponent<ComputerUi>();
    if (!computer) return;
    showOnlySlot(3);
    if (computer->notconnected)
        hideAllButtons();
    else
        showOnlyButton(0);
    setSlot(3, computer->isincctv ? Texts::Empty : Texts::InteractComputer);
    if (IsTouching(touchArea)) computer->Monitor();
}

// --- scene doors ---

void Interact::houseDoorBranch() {
    showOnlySlot(3);
    showOnlyButton(0);
    const int s = stage();
    if (s == 0 || s == 1)
        setSlot(3, Texts::LateNight);
    else if (s == 2)
        setSlot(3, Texts::RiskyToGoOut);
    else if (s == 3)
        setSlot(3, Texts::NotThisTime);
    else if (s >= 4)
        setSlot(3, Texts::GoToHospital);
    if (stage() >= 4 && IsTouching(touchArea)) {
        SceneOperator::Whatscene = 1;
        playTransition();
    }
}

void Interact::locksBranch(engine::GameObject& target) {
    showOnlySlot(3);
    showOnlyButton(0);
    semigate = true;
    setSlot(3, Texts::TryToUnlock);
    if (auto* locker = target.getComponent<Lockerinteract>()) locker->isunlocking = true;
}

void Interact::sceneDoorBranch(engine::GameObject& target) {
    auto* door = target.getComponent<Scenetransition>();
    if (!door) return;
    sceneselect = door->values;
    showOnlySlot(0);
    showOnlyButton(0);
    setSlot(3, Texts::Go);
    SceneOperator::isLadder = door->clipsound;
    SceneOperator::post = door->ExitandOut ? 1 : 0;
    if (!IsTouching(touchArea)) return;
    switch (sceneselect) {
        case 0:
        case 1:
        case 2:
        case 4:
        case 5:
        case 6:
            SceneOperator::Whatscene = sceneselect;
            playTransition();
            break;
        case 3:
            SceneOperator::Whatscene = 3;
            playTransition();
            if (auto* phoneDoor = target.getComponent<Activephone>()) phoneDoor->Entry();
            break;
        case 7:
            StoryData::Story = 12;
            SceneOperator::Whatscene = 7;
            playTransition();
            break;
        default:
            break;
    }
}

}  // namespace game
