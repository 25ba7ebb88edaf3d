/*
 * Serves fixed pictures by name from a cache with one slot for each. A single macro table yields
 * the slot numbers, the cache size and the accessors, so these cannot drift apart. An accessor
 * calls fetch, which returns the held picture or else asks the loader given to SetLoader, or
 * LoadResource when there is none. Cache and loader are shared by the whole process and carry no
 * lock.
 */
#include "shared/EmbeddedPictures.h"

#include <QFile>
#include <QImageReader>
#include <QtDebug>

#include <array>

// The resources live in this static library; without a reference from code
// the linker would leave them out of the program.
static void initPictureResources()
{
    // The initialiser of a function's static runs on the first call only, so the resources are
    // registered once. The function stands outside the namespace because Q_INIT_RESOURCE cannot be
    // used inside one.
    static const bool done = [] {
        Q_INIT_RESOURCE(EmbeddedPictures);
        return true;
    }();
    (void)done;
}

namespace EmbeddedPictures {

namespace {

// Picture name, resource name: the two differ only for picexpand2 and searchpic.
#define WM_PICTURES(X)                                                        \
    X(np_carbattery_1942198_2489D3, "np_carbattery_1942198_2489D3")           \
    X(np_oil_2157504_FF9300, "np_oil_2157504_FF9300")                         \
    X(np_service_1880934_4CD137, "np_service_1880934_4CD137")                 \
    X(np_gas_1529202_5E588A, "np_gas_1529202_5E588A")                         \
    X(np_tire_1226332_487EB0, "np_tire_1226332_487EB0")                       \
    X(np_fuel_2376581_B13634, "np_fuel_2376581_B13634")                       \
    X(np_fuse_2387445_AA7942, "np_fuse_2387445_AA7942")                       \
    X(np_enhancetool_1926058_0001E1, "np_enhancetool_1926058_0001E1")         \
    X(np_inventory_2302634_48AF96, "np_inventory_2302634_48AF96")             \
    X(np_scale_690087_935B8C, "np_scale_690087_935B8C")                       \
    X(np_caravan_924198_978C64, "np_caravan_924198_978C64")                   \
    X(np_location_1521467_E84118, "np_location_1521467_E84118")               \
    X(np_campground_1116_B8E994, "np_campground_1116_B8E994")                 \
    X(np_company_509354_273C75, "np_company_509354_273C75")                   \
    X(np_tasklist_2243960_4C4C4C, "np_tasklist_2243960_4C4C4C")               \
    X(np_journal_2389044_942192, "np_journal_2389044_942192")                 \
    X(AboutLogo, "AboutLogo")                                                 \
    X(beta, "beta")                                                           \
    X(general, "general")                                                     \
    X(VehiclesWhiteImage, "VehiclesWhiteImage")                               \
    X(InventoryWhiteImage, "InventoryWhiteImage")                             \
    X(AddItemImage, "AddItemImage")                                           \
    X(RemoveItemImage, "RemoveItemImage")                                     \
    X(picBlank, "picBlank.png")                                               \
    X(picexpand2, "picexpand.jpg")                                            \
    X(picexport, "picexport.png")                                             \
    X(picrotateCW, "picrotateCW.png")                                         \
    X(picrotateCCW, "picrotateCCW.jpg")                                       \
    X(picarrow2, "picarrow2.png")                                             \
    X(picpen, "picpen.jpg")                                                   \
    X(print, "print.png")                                                     \
    X(searchpic, "SearchPic.png")                                             \
    X(DEFpic, "DEFpic.png")                                                   \
    X(TireWarn, "TireWarn.png")

// Each table row becomes one enumerator, counted from 0: the battery icon is 0, the oil icon 1.
// SlotCount follows the last row and so equals the number of rows, which sizes the cache. A new
// picture therefore needs a row in the table and a declaration in the header, but no number.
enum Slot {
#define WM_SLOT(name, resource) Slot_##name,
    WM_PICTURES(WM_SLOT)
#undef WM_SLOT
    SlotCount
};

// A null entry means not yet read or not found. The entries share ownership with the callers, so a
// picture already handed out stays valid after ResetState.
std::array<Picture, SlotCount> cache;
Loader loader;

Picture fetch(Slot slot, const char* resourceName)
{
    Picture& held = cache[slot];
    if (!held) {
        // A loader that throws leaves the cache empty; so does a miss, and
        // the next call asks again.
        const QString name = QString::fromLatin1(resourceName);
        // The loader is given the resource name, not the accessor's name: searchpic asks for
        // "SearchPic.png". As held refers to the slot itself, this assignment is what fills the
        // cache.
        held = loader ? loader(name) : LoadResource(name);
    }
    return held;
}

} // namespace

// Writes one accessor for each row; the row of beta, for example, becomes Picture beta() { return
// fetch(Slot_beta, "beta"); }.
#define WM_ACCESSOR(name, resource) \
    Picture name() { return fetch(Slot_##name, resource); }
WM_PICTURES(WM_ACCESSOR)
#undef WM_ACCESSOR

Picture LoadResource(const QString& resourceName)
{
    // Has to come before the file is opened, since a resource that is not registered cannot be
    // found.
    initPictureResources();
    // Opened by hand: given a path, the reader would also try the name with
    // each picture suffix added, and find what was not asked for.
    QFile file(QStringLiteral(":/pictures/") + resourceName);
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning().noquote() << "EmbeddedPictures.LoadResource" << resourceName << file.errorString();
        return nullptr;
    }
    QImageReader reader(&file);
    QImage image = reader.read();
    if (image.isNull()) {
        qWarning().noquote() << "EmbeddedPictures.LoadResource" << resourceName << reader.errorString();
        return nullptr;
    }
    return std::make_shared<const QImage>(std::move(image));
}

void SetLoader(Loader replacement)
{
    // Affects only pictures not yet held; a cached one is served as before until ResetState
    // empties the cache.
    loader = std::move(replacement);
}

void ResetState()
{
    cache.fill(nullptr);
    loader = nullptr;
}

} // namespace EmbeddedPictures
