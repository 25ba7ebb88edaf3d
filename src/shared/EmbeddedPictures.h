#pragma once

// The program's fixed pictures, packed into the program as resources. Each
// accessor reads its picture the first time it is asked and from then on
// hands out the same picture; a picture that cannot be read gives none, and
// the next call tries again. Users only draw the pictures, never change them.

#include <QImage>
#include <QString>

#include <functional>
#include <memory>

namespace EmbeddedPictures {

using Picture = std::shared_ptr<const QImage>;   // null: no picture

// Main toolbar icons (32 x 32).
Picture np_carbattery_1942198_2489D3();
Picture np_oil_2157504_FF9300();
Picture np_service_1880934_4CD137();
Picture np_gas_1529202_5E588A();
Picture np_tire_1226332_487EB0();
Picture np_fuel_2376581_B13634();
Picture np_fuse_2387445_AA7942();
Picture np_enhancetool_1926058_0001E1();
Picture np_inventory_2302634_48AF96();
Picture np_scale_690087_935B8C();
Picture np_caravan_924198_978C64();
Picture np_location_1521467_E84118();
Picture np_campground_1116_B8E994();
Picture np_company_509354_273C75();
Picture np_tasklist_2243960_4C4C4C();
Picture np_journal_2389044_942192();

Picture AboutLogo();             // 160 x 160, stretched to its canvas
Picture beta();                  // 98 x 64, stretched to its canvas
Picture general();               // 32 x 32, preferences toolbar
Picture VehiclesWhiteImage();    // 38 x 38, white page header glyph
Picture InventoryWhiteImage();   // 38 x 38, white page header glyph
Picture AddItemImage();          // 25 x 25, drawn at its own size
Picture RemoveItemImage();       // 25 x 25, drawn at its own size
Picture picBlank();              // 320 x 240, stands in for a missing record picture
Picture picexpand2();            // gallery button icons, 16 x 16
Picture picexport();
Picture picrotateCW();
Picture picrotateCCW();
Picture picarrow2();
Picture picpen();
Picture print();
Picture searchpic();             // 22 x 22
Picture DEFpic();                // 48 x 48
Picture TireWarn();              // 64 x 64

// Reads one resource by its resource name; null when it is not there.
using Loader = std::function<Picture(const QString& resourceName)>;
Picture LoadResource(const QString& resourceName);

// Tests replace the reader (an empty one restores LoadResource) and empty
// every cache; the program itself never calls these.
void SetLoader(Loader loader);
void ResetState();

} // namespace EmbeddedPictures
