/*
 * Mirrors the case-file flags between memory and the store. One table pairs each key with its
 * static flag; start loads through it and update saves through it each frame, so code that sets a
 * flag needs no save of its own.
 */
#include "game/items/AdminProfile.h"

#include "engine/core/TypeRegistry.h"
#include "game/state/HeldKeys.h"
#include "game/state/Keys.h"

namespace game {

namespace {
const HeldKeys& caseFileKeys() {
    // Built on first use and then kept. A new flag needs a row here, or it is neither loaded nor
    // saved.
    static const HeldKeys keys{
        {Keys::Vessaly, &AdminProfile::DrVessaly}, {Keys::Orlenby, &AdminProfile::DrOrlenby},
        {Keys::Prenwick, &AdminProfile::Prenwick}, {Keys::Tolvane, &AdminProfile::Tolvane},
        {Keys::Ombrin, &AdminProfile::Ombrin},     {Keys::Pemble, &AdminProfile::Pemble},
        {Keys::Corvith, &AdminProfile::corvith},   {Keys::mgabigti, &AdminProfile::mgabigti},
    };
    return keys;
}
}  // namespace

NW_REGISTER(AdminProfile) {}

void AdminProfile::start() {
    // Has to precede the first save, which would otherwise write the initial zeros over the stored
    // flags.
    caseFileKeys().load(world());
}

void AdminProfile::update() {
    caseFileKeys().save(world());
}

}  // namespace game
