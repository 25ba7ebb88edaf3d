/*
 * Maps the program's settings to one wide row of flags, whole numbers and text.
 * T_PREFERENCES_PROPS is the single list of them, handed to WM_CLASS_INFO by name, and the finders
 * go by the numeric id. The settings of many screens share the row, so mod_time tells that
 * something was saved but not which setting. OnBeforeSave leaves ipf_version, sapp_version,
 * sexversion and sbrindle_version alone, so a caller that wants one of them changed has to set it
 * before the save.
 */
#pragma once

#include "data/records/ActiveRecordBase.h"

namespace Data {

// The single preferences row, id 1. The table has no version column, so
// of the two stamps only mod_time reaches the row.
#define T_PREFERENCES_PROPS(P)                                                                              \
    P(bool, bprefcheckud) P(bool, bpreffontbold) P(bool, bprefhascolorcg) P(bool, bprefhascolorEnh)         \
    P(bool, bprefhascolorfuel) P(bool, bprefhascolorfuse) P(bool, bprefhascolorinventory)                   \
    P(bool, bprefhascolorlp) P(bool, bprefhascolornotes) P(bool, bprefhascolorpart)                         \
    P(bool, bprefhascolorpm) P(bool, bprefhascolorpref) P(bool, bprefhascolorservice)                       \
    P(bool, bprefhascolorso) P(bool, bprefhascolortire) P(bool, bprefhascolortodo)                          \
    P(bool, bprefhascolortrip) P(bool, bprefhascolorvehicle) P(bool, bprefhascolorvendor)                   \
    P(bool, bprefhascolorweight) P(bool, bprefhelphow) P(bool, bprefinvshowalways)                          \
    P(bool, bprefpartvendorignor) P(bool, bprefsandbox) P(bool, bprefsavedbbu)                              \
    P(bool, bprefservdocrefreq) P(bool, bprefstartreccnt) P(bool, bpreftooltip)                             \
    P(qint64, icategory_records) P(qint64, icg_records) P(qint64, icomponent_records)                       \
    P(qint64, ienhancement_records) P(qint64, ifuel_records) P(qint64, ifuseInv_records)                    \
    P(qint64, ifusepart_records) P(qint64, iid) P(qint64, iinventory_records)                               \
    P(qint64, ilocation_records) P(qint64, ilp_records) P(qint64, inotes_records)                           \
    P(qint64, ipf_version) P(qint64, iprefhelpseconds) P(qint64, iprefstartwin)                             \
    P(qint64, ipreftabpanelfusewin) P(qint64, ipreftabpanelinvwin) P(qint64, ipreftabpanelpartwin)          \
    P(qint64, ipreftabpanelprefwin) P(qint64, ipreftabpanelservwin) P(qint64, ipreftabpanelvehwin)          \
    P(qint64, ipreftabpanelweighwin) P(qint64, iPrefTPEnhWin) P(qint64, iprefwindowheight)                  \
    P(qint64, iprefwindowleft) P(qint64, iprefwindowtop) P(qint64, iprefwindowwidth)                        \
    P(qint64, iservice_records) P(qint64, itire_records) P(qint64, itodo_records)                           \
    P(qint64, itrip_records) P(qint64, ivehicle_records) P(qint64, ivendor_records)                         \
    P(qint64, iweigh_records) P(QString, sapp_version) P(QString, sarinventoryreports)                      \
    P(QString, sarparttype) P(QString, sarpaytype) P(QString, sarservcostcat)                               \
    P(QString, sarservicestatus) P(QString, sarservsue) P(QString, sarspc) P(QString, sartirepos)           \
    P(QString, sarventype) P(QString, sdbshellpath) P(QString, sexversion) P(QString, sfuelvehicle)         \
    P(QString, smod_time) P(QString, sname) P(QString, sos) P(QString, spartvehicle)                        \
    P(QString, spmselectvehicle) P(QString, sprefcgselstate) P(QString, sprefcolorcg)                       \
    P(QString, sprefcolorEnh) P(QString, sprefcolorfuel) P(QString, sprefcolorfuse)                         \
    P(QString, sprefcolorinventory) P(QString, sprefcolorlp) P(QString, sprefcolornotes)                    \
    P(QString, sprefcolorpart) P(QString, sprefcolorpartrep) P(QString, sprefcolorpm)                       \
    P(QString, sprefcolorpref) P(QString, sprefcolorservice) P(QString, sprefcolorso)                       \
    P(QString, sprefcolortire) P(QString, sprefcolortodo) P(QString, sprefcolortrip)                        \
    P(QString, sprefcolorvehicle) P(QString, sprefcolorvendor) P(QString, sprefcolorweight)                 \
    P(QString, sprefcurrencysysmbol) P(QString, spreffont) P(QString, spreffontsize)                        \
    P(QString, sprefinventorycatselect) P(QString, sprefinventorylocselect)                                 \
    P(QString, sprefipenhwin) P(QString, sprefitemlb2width) P(QString, sprefitemlbwidth)                    \
    P(QString, spreflast2) P(QString, spreflastreckeyfuel) P(QString, spreflastreckeyinv)                   \
    P(QString, spreflastreckeylp) P(QString, spreflastreckeypart) P(QString, spreflastreckeypref)           \
    P(QString, spreflastreckeyserv) P(QString, spreflastreckeytire) P(QString, spreflastreckeytrip)         \
    P(QString, spreflastreckeyveh) P(QString, spreflastreckeyven) P(QString, sprefsodocfolderpath)          \
    P(QString, sprefunitdis) P(QString, sprefunitfuel) P(QString, sservicestatus)                           \
    P(QString, sservicevehicle) P(QString, sservicevendor) P(QString, ssoselectvehicle)                     \
    P(QString, stirevehicle) P(QString, stripvehicle) P(QString, sversion)                                  \
    P(QString, sbrindle_version)

// The colour settings come in pairs joined by their suffix: the flag bprefhascolorfuel goes with
// the text sprefcolorfuel, and so on through the list. sprefcolorpartrep is the exception, a
// colour text with no flag of its own. Types differ between settings that look alike: the window
// position and size are qint64, but spreffontsize, sprefitemlbwidth and sprefitemlb2width are text
// and need converting before use as numbers. The counts ending in _records are stored figures that
// OnBeforeSave does not recompute.
class t_preferences : public ActiveRecordBase {
    // A property is named after its column with a type letter in front: b for bool, i for qint64,
    // s for QString, so iid stands for id and smod_time for mod_time. Letter case counts, as in
    // iPrefTPEnhWin beside ipreftabpanelweighwin. When adding a setting, end each line of the list
    // but the last with a backslash, or the rest drops out of the macro, and put no // comment
    // inside it, since the joined lines after it would become part of the comment.
    WM_CLASS_INFO(t_preferences, "Data", ActiveRecordBase, T_PREFERENCES_PROPS)
    WM_RECORD_FINDERS(t_preferences, "t_preferences", "id")
    WM_RECORD_STAMPS(smod_time, sversion)
};

} // namespace Data
