#include "ExpectedSchema.h"

#include <stdexcept>

namespace schema_expect {

namespace {

// One column per line: "name type" or "name type|constraints". The type is
// everything after the first blank, inner blanks kept.
std::vector<Column> cols(const char* lines)
{
    std::vector<Column> out;
    for (const QString& raw : QString::fromLatin1(lines).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QString line = raw.trimmed();
        if (line.isEmpty())
            continue;
        const QStringList parts = line.split(QLatin1Char('|'));
        const QString def = parts.value(0);
        const int blank = def.indexOf(QLatin1Char(' '));
        out.push_back(Column{def.left(blank), def.mid(blank + 1), parts.value(1)});
    }
    return out;
}

std::vector<Column> repeat(const QString& stem, int from, int to, const QString& type)
{
    std::vector<Column> out;
    for (int i = from; i <= to; ++i)
        out.push_back(Column{stem + QString::number(i), type, QString()});
    return out;
}

std::vector<Column> operator+(std::vector<Column> a, const std::vector<Column>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

std::vector<Table> build()
{
    std::vector<Table> t;

    // Vehicles, vendors, components, services.
    t.push_back({QStringLiteral("t_vehicle"), cols(R"(
        id integer|NOT NULL PRIMARY KEY
        name varchar|unique NOT NULL
        version varchar
        mod_time varchar
        year varchar
        make varchar
        model varchar
        model_nr varchar
        coach_sn varchar
        chassis_mf varchar
        chassis_model varchar
        vin varchar
        date_of_purchase text
        purchase_price varchar
        place_of_purchase varchar
        license varchar
        license_exp text
        cur_ometer integer
        cur_ometer_date text
        owner_name varchar
        owner_address varchar
        owner_city varchar
        owner_state varchar
        owner_zip varchar
        owner_phone varchar
        ins_pol varchar
        ins_co varchar
        ins_ag varchar
        ins_exp text
        ins_note varchar
        ers varchar
        ers_ag varchar
        ers_pol varchar
        ers_exp text
        ers_note varchar
        ext_war varchar
        exwar_ag varchar
        exwar_pol varchar
        exwar_exp text
        exwar_note varchar
        medast varchar
        medast_ag varchar
        medast_pol varchar
        medast_exp text
        medast_note varchar
        pic blob)"),
                 QStringLiteral(
                     "create table t_vehicle (id integer NOT NULL PRIMARY KEY,name         varchar unique NOT NULL ,"
                     "version varchar,mod_time varchar,year varchar,make varchar,model varchar,"
                     "model_nr varchar,coach_sn varchar,chassis_mf varchar,chassis_model varchar,"
                     "vin varchar,date_of_purchase text,purchase_price varchar,place_of_purchase varchar,"
                     "license varchar,license_exp text,cur_ometer integer,cur_ometer_date text,"
                     "owner_name varchar,owner_address varchar,owner_city varchar,owner_state varchar,"
                     "owner_zip varchar,owner_phone varchar,ins_pol varchar,ins_co varchar,ins_ag varchar,"
                     "ins_exp text,ins_note varchar,ers varchar,ers_ag varchar,ers_pol varchar,"
                     "ers_exp text,ers_note varchar,ext_war varchar,exwar_ag varchar,exwar_pol varchar,"
                     "exwar_exp text,exwar_note varchar,medast varchar,medast_ag varchar,medast_pol varchar,"
                     "medast_exp text,medast_note varchar,pic blob)")});
    t.push_back({QStringLiteral("t_vendor"), cols(R"(
        ID integer|NOT NULL PRIMARY KEY
        version varchar
        name varchar|unique NOT NULL
        type varchar
        street varchar
        city varchar
        state varchar
        zip varchar
        phone1 varchar
        phone2 varchar
        fax varchar
        contact varchar
        notes varchar
        notes_rtf varchar
        email varchar
        web varchar
        tfLastContact varchar
        tfLastContactsw boolean
        mod_time varchar)"), {}});
    t.push_back({QStringLiteral("t_parts"), cols(R"(
        id integer|NOT NULL PRIMARY KEY
        name varchar|unique NOT NULL
        brand_name varchar
        cost double
        desc varchar
        description_rtf varchar
        descstyle varchar
        disposition varchar
        dtreplaced text
        enhance_id Integer
        instal_date text
        manf varchar
        mod_time varchar
        model varchar
        note varchar
        notes_rtf varchar
        notestyle varchar
        originalEquip boolean
        pm_info varchar
        pm_info_rtf varchar
        pm_infostyle varchar
        pm_last_cost double
        pm_last_date text
        pm_last_odometer integer
        pm_months integer
        pm_next_date text
        pm_next_odometer integer
        pm_odometer integer
        pm_req varchar
        replaced boolean
        sn varchar
        vehicle varchar
        vehicle_type varchar
        version varchar)") + repeat(QStringLiteral("docref"), 1, 10, QStringLiteral("varchar"))
                                       + repeat(QStringLiteral("docName"), 1, 10, QStringLiteral("varchar"))
                                       + repeat(QStringLiteral("pic"), 1, 10, QStringLiteral("blob")),
                 QStringLiteral(
                     "create table t_parts (id integer NOT NULL PRIMARY KEY,name         varchar unique NOT NULL ,"
                     "brand_name   varchar,cost         double,desc         varchar,description_rtf varchar,"
                     "descstyle    varchar,disposition  varchar,dtreplaced   text,enhance_id   Integer,"
                     "instal_date  text,manf         varchar,mod_time     varchar,model        varchar,"
                     "note      varchar,notes_rtf varchar,notestyle varchar,originalEquip  boolean,"
                     "pm_info      varchar,pm_info_rtf  varchar,pm_infostyle varchar,pm_last_cost     double,"
                     "pm_last_date     text,pm_last_odometer integer,pm_months    integer,pm_next_date text,"
                     "pm_next_odometer integer,pm_odometer  integer,pm_req       varchar,replaced     boolean,"
                     "sn           varchar,vehicle      varchar,vehicle_type varchar,version      varchar,"
                     "docref1 varchar,docref2 varchar,docref3 varchar,docref4 varchar,docref5 varchar,"
                     "docref6 varchar,docref7 varchar,docref8 varchar,docref9 varchar,docref10 varchar,"
                     "docName1 varchar,docName2 varchar,docName3 varchar,docName4 varchar,docName5 varchar,"
                     "docName6 varchar,docName7 varchar,docName8 varchar,docName9 varchar,docName10 varchar,"
                     "pic1 blob,pic2 blob,pic3 blob,pic4 blob,pic5 blob,pic6 blob,pic7 blob,"
                     "pic8 blob,pic9 blob,pic10 blob)"),
                 {},
                 true});   // rebuilt by the component upgrade step
    t.push_back({QStringLiteral("t_service"), cols(R"(
        id integer|NOT NULL PRIMARY KEY
        version Text
        mod_time date
        comments Text
        commentsstyle Text
        comment_rtf Text
        component Text
        cost double
        cost_disc double
        cost_labor double
        cost_parts double
        cost_shop_supplies double
        cost_tax double
        odmeter_serv Text
        pm Text
        pm_due Text
        pm_due_Date Text
        pm_due_odometer Text
        pm_due_info Text
        pm_Date Text
        pm_odometer Text
        problem Text
        problemstyle Text
        problem_rtf Text
        problem_Date Text
        problem_odmeter Text
        recc_serv_vendor Text
        recc_date Text
        recocurrance Text
        scheduled_emergency Text
        serv_comp_date Text
        serv_vendor Text
        serv_start_date Text
        status Text
        vehicle Text
        warrantied Text
        docref verchar
        enhance_id Integer)") + repeat(QStringLiteral("pic"), 1, 10, QStringLiteral("blob")),
                 {}});

    // Pictures, yearly costs, control tables.
    const char* pictureColumns = R"(
        id integer|NOT NULL PRIMARY KEY
        version integer
        created date
        modified date
        owner varchar
        note varchar
        ownerid integer
        picturedata blob
        picturename varchar)";
    for (const char* name : {"t_picture277", "t_part_picture", "t_service_picture"})
        t.push_back({QString::fromLatin1(name), cols(pictureColumns), {}});
    // A new file passes the enhancement picture rebuild too.
    t.push_back({QStringLiteral("t_Enh_pic"), cols(R"(
        id integer|NOT NULL PRIMARY KEY
        version integer
        created date
        modified date
        note varchar
        owner varchar
        ownerid integer
        picturedata blob
        picturename varchar)"), {}, {}, true});
    for (const char* name : {"partcounters", "vehiclecounters", "vendorcounters"})
        t.push_back({QString::fromLatin1(name),
                     cols("name varchar|unique NOT NULL PRIMARY KEY")
                         + repeat(QStringLiteral("cost_"), 2000, 2025, QStringLiteral("currency"))
                         + cols("total currency"),
                     {}});
    t.push_back({QStringLiteral("t_app_control"), cols(R"(
        id integer|NOT NULL PRIMARY KEY
        keyfield varchar
        valuefield varchar
        mod_time varchar)"),
                 QStringLiteral("create table t_app_control (id integer NOT NULL PRIMARY KEY,keyfield varchar,"
                                "valuefield varchar,mod_time varchar)")});
    t.push_back({QStringLiteral("t_app_version"), cols(R"(
        id integer|NOT NULL PRIMARY KEY
        version integer
        mod_time varchar)"),
                 QStringLiteral("create table t_app_version (id integer NOT NULL PRIMARY KEY,version integer,"
                                "mod_time varchar)")});

    // Fuel, DEF, LP gas, tires, trips, weights.
    t.push_back({QStringLiteral("t_fuel"), cols(R"(
        id integer|NOT NULL PRIMARY KEY
        VF_version varchar
        cost double
        cost_per_gal double
        date text
        gal double
        location varchar
        distance double
        mpg double
        odometer double
        prevodmeter double
        paytype varchar
        vehicle varchar
        APUHrGal varchar
        APUuse varchar
        FuelAPU boolean
        Exclude boolean
        mod_time varchar)"),
                 QStringLiteral("create table t_fuel (id integer NOT NULL PRIMARY KEY,VF_version   varchar,cost  "
                                "       double,cost_per_gal double,date         text,gal          double,location"
                                "     varchar,distance     double,mpg          double,odometer     double,"
                                "prevodmeter  double,paytype      varchar,vehicle      varchar,APUHrGal     "
                                "varchar,APUuse       varchar,FuelAPU      boolean,Exclude      boolean,mod_time"
                                "     varchar)")});
    t.push_back({QStringLiteral("t_def"), cols(R"(
        id integer|NOT NULL PRIMARY KEY
        vf_version varchar
        paid double
        cost_per_gal double
        date text
        gal double
        location varchar
        distance double
        mpg double
        odometer double
        prevodmeter double
        paytype varchar
        vehicle varchar
        Exclude boolean
        mod_time varchar)"),
                 QStringLiteral("create table t_def (id integer NOT NULL PRIMARY KEY,vf_version   varchar,paid  "
                                "       double,cost_per_gal double,date         text,gal          double,location"
                                "     varchar,distance     double,mpg          double,odometer     double,"
                                "prevodmeter  double,paytype      varchar,vehicle      varchar,Exclude      "
                                "boolean,mod_time     varchar)")});
    t.push_back({QStringLiteral("lp_DBT"), cols(R"(
        id integer|NOT NULL PRIMARY KEY
        LP_version varchar
        location varchar
        cost_per_gal currenct
        date text
        cost currenct
        gal integer
        mod_time varchar
        paytype varchar)"),
                 QStringLiteral("create table lp_DBT (id integer NOT NULL PRIMARY KEY,LP_version varchar,location "
                                "varchar,cost_per_gal currenct,date text,cost currenct,gal integer,mod_time "
                                "varchar,paytype varchar)")});
    t.push_back({QStringLiteral("tires"), cols(R"(
        id integer|NOT NULL PRIMARY KEY
        TI_version varchar
        mod_time varchar
        brand varchar
        dot_week_of_manf varchar
        dot_year_of_manf varchar
        manf varchar
        max_psi varchar
        notify varchar
        position varchar
        psi varchar
        size varchar
        vehicle varchar
        wheel_diameter varchar)"),
                 QStringLiteral("create table tires (id integer NOT NULL PRIMARY KEY,TI_version varchar,mod_time "
                                "varchar,brand varchar,dot_week_of_manf varchar,dot_year_of_manf varchar,manf  "
                                "varchar,max_psi  varchar,notify varchar,position varchar,psi varchar,size "
                                "varchar,vehicle varchar,wheel_diameter varchar)")});
    t.push_back({QStringLiteral("trip_DBT"), cols(R"(
        id integer|NOT NULL PRIMARY KEY
        TT_version varchar
        mod_time varchar
        startlocation integer mandatory
        endlocation integer mandatory
        startodometer integer mandatory
        endodometer integer mandatory
        endtime time mandatory
        starttime time mandatory
        Startdate date  mandatory
        enddate date  mandatory
        vehicle varchar mandatory
        hours varchar
        distance varchar
        note varchar
        notestyle varchar
        notes_rtf varchar
        tow_vehicle varchar)"),
                 QStringLiteral("create table trip_DBT (id integer NOT NULL PRIMARY KEY,TT_version varchar,mod_time "
                                "varchar,startlocation integer mandatory,endlocation integer mandatory,"
                                "startodometer integer mandatory,endodometer integer mandatory,endtime time "
                                "mandatory,starttime time mandatory,Startdate date  mandatory,enddate date  "
                                "mandatory,vehicle varchar mandatory,hours varchar,distance varchar,note varchar,"
                                "notestyle varchar,notes_rtf varchar,tow_vehicle varchar)")});
    t.push_back({QStringLiteral("tripstop"), cols(R"(
        id integer|NOT NULL PRIMARY KEY
        version varchar
        tripid integer
        why varchar
        hours varchar
        minutes varchar
        note varchar
        mod_time varchar)"),
                 QStringLiteral("create table tripstop (id integer NOT NULL PRIMARY KEY,version varchar,tripid "
                                "integer,why varchar,hours varchar,minutes varchar,note varchar,mod_time varchar)")});
    t.push_back({QStringLiteral("weight_mh"), cols(R"(
        ID integer|NOT NULL PRIMARY KEY
        version varchar
        vehicle varchar
        tow_vehicle varchar
        date varchar
        vendor varchar
        reference varchar
        MH_tfMHfrontcurb integer
        MH_tfMHfrontstreet integer
        MH_tfMHrearcurb integer
        MH_tfMHrearstreet integer
        MH_tfMHTagcurb integer
        MH_tfMHTagstreet integer
        MH_tfMHFrontGAWR integer
        MH_tfMHRearGAWR integer
        MH_tfMHTagGAWR integer
        TowVeh_tfTowfrontcurb integer
        TowVeh_tfTowfrontstreet integer
        TowVeh_tfTowrearcurb integer
        TowVeh_tfTowrearstreet integer
        FYR_tfLP integer
        FYR_tfFresh integer
        FYR_tfGrey integer
        FYR_tfBlack integer
        FYR_tfPas integer
        FYR_tfFuel integer
        FYR_rbFuel integer
        mod_time varchar)"),
                 QStringLiteral("create table weight_mh (ID integer NOT NULL PRIMARY KEY,version varchar,vehicle "
                                "varchar,tow_vehicle varchar,date varchar,vendor varchar,reference varchar,"
                                "MH_tfMHfrontcurb integer,MH_tfMHfrontstreet integer,MH_tfMHrearcurb integer,"
                                "MH_tfMHrearstreet integer,MH_tfMHTagcurb integer,MH_tfMHTagstreet integer,"
                                "MH_tfMHFrontGAWR integer,MH_tfMHRearGAWR integer,MH_tfMHTagGAWR integer,"
                                "TowVeh_tfTowfrontcurb integer,TowVeh_tfTowfrontstreet integer,"
                                "TowVeh_tfTowrearcurb integer,TowVeh_tfTowrearstreet integer,FYR_tfLP integer,"
                                "FYR_tfFresh integer,FYR_tfGrey integer,FYR_tfBlack integer,FYR_tfPas integer,"
                                "FYR_tfFuel integer,FYR_rbFuel integer,mod_time varchar)")});
    t.push_back({QStringLiteral("weight_tt"), cols(R"(
        ID integer|NOT NULL PRIMARY KEY
        version varchar
        vehicle varchar
        tow_vehicle varchar
        date varchar
        vendor varchar
        reference varchar
        trk_tfTrkFrontGAWR integer
        trk_tfTrkRearGAWR integer
        tT_tfTTFrontGAWR integer
        tT_tfTTRearGAWR integer
        tTWt_tfTkGVWRa integer
        tTWt_tfTTGVWRa integer
        tTWt_tfGCWRa integer
        tTInfo_tfhvr integer
        tTInfo_tfttHTowR integer
        trk_tfTrkfrontcurb integer
        trk_tfTrkfrontstreet integer
        trk_tfTrkRearcurb integer
        trk_tfTrkRearstreet integer
        tT_tfTTfrontcurb integer
        tT_tfTTfrontstreet integer
        tT_tfTTRearcurb integer
        tT_tfTTRearstreet integer
        tTInfo_tfTrkOnly integer
        FYR_tfLP integer
        FYR_tfFresh integer
        FYR_tfGrey integer
        FYR_tfBlack integer
        FYR_tfPas integer
        FYR_tfFuel integer
        FYR_rbFuel integer
        mod_time varchar)"),
                 QStringLiteral("create table weight_tt (ID integer NOT NULL PRIMARY KEY,version varchar,vehicle "
                                "varchar,tow_vehicle varchar,date varchar,vendor varchar,reference varchar,"
                                "trk_tfTrkFrontGAWR integer,trk_tfTrkRearGAWR integer,tT_tfTTFrontGAWR integer,"
                                "tT_tfTTRearGAWR integer,tTWt_tfTkGVWRa integer,tTWt_tfTTGVWRa integer,"
                                "tTWt_tfGCWRa integer,tTInfo_tfhvr integer,tTInfo_tfttHTowR integer,"
                                "trk_tfTrkfrontcurb integer,trk_tfTrkfrontstreet integer,trk_tfTrkRearcurb "
                                "integer,trk_tfTrkRearstreet integer,tT_tfTTfrontcurb integer,tT_tfTTfrontstreet "
                                "integer,tT_tfTTRearcurb integer,tT_tfTTRearstreet integer,tTInfo_tfTrkOnly "
                                "integer,FYR_tfLP integer,FYR_tfFresh integer,FYR_tfGrey integer,FYR_tfBlack "
                                "integer,FYR_tfPas integer,FYR_tfFuel integer,FYR_rbFuel integer,mod_time "
                                "varchar)")});

    // Enhancements, inventory, categories, locations, notes, to-dos.
    t.push_back({QStringLiteral("t_enhancement"), cols(R"(
        ID integer|NOT NULL PRIMARY KEY
        version varchar
        title varchar
        vehicle varchar
        decsription varchar
        in_direct_cost double
        end_date date
        start_date date
        mod_time date)"),
                 QStringLiteral("create table t_enhancement (ID integer NOT NULL PRIMARY KEY,version varchar,title "
                                "varchar,vehicle varchar,decsription varchar,in_direct_cost double,end_date date,"
                                "start_date date,mod_time date)")});
    t.push_back({QStringLiteral("t_enh_idc"), cols(R"(
        id integer|NOT NULL PRIMARY KEY
        modified date
        desc varchar
        version varchar
        cost double
        ownerid integer
        deleted boolean)"),
                 QStringLiteral("create table t_enh_idc (id integer NOT NULL PRIMARY KEY,modified date,desc varchar,"
                                "version varchar,cost double,ownerid integer,deleted boolean)")});
    t.push_back({QStringLiteral("inventory_table"), cols(R"(
        id integer|NOT NULL PRIMARY KEY
        item_name varchar|unique NOT NULL
        version varchar
        mod_time varchar
        location varchar
        category varchar
        categoryID varchar
        inventoryID varchar
        count varchar
        aq_date_no boolean
        warranty boolean
        alwaysRV boolean
        aq_date text
        value double
        make varchar
        model varchar
        serial varchar
        tag varchar
        docref1 varchar
        docrefpath1 varchar
        docref2 varchar
        docrefpath2 varchar
        docref3 varchar
        docrefpath3 varchar
        docref4 varchar
        docrefpath4 varchar
        docref5 varchar
        docrefpath5 varchar
        report0 varchar
        report1 varchar
        report2 varchar
        report3 varchar
        report4 varchar
        note_rtf varchar
        pic blob)"),
                 QStringLiteral("create table inventory_table (id integer NOT NULL PRIMARY KEY,item_name         "
                                "varchar unique NOT NULL ,version varchar,mod_time varchar,location varchar,"
                                "category varchar,categoryID varchar,inventoryID varchar,count varchar,aq_date_no "
                                "boolean,warranty boolean,alwaysRV boolean,aq_date text,value double,make varchar,"
                                "model varchar,serial varchar,tag varchar,docref1 varchar,docrefpath1 varchar,"
                                "docref2 varchar,docrefpath2 varchar,docref3 varchar,docrefpath3 varchar,docref4 "
                                "varchar,docrefpath4 varchar,docref5 varchar,docrefpath5 varchar,report0 varchar,"
                                "report1 varchar,report2 varchar,report3 varchar,report4 varchar,note_rtf varchar,"
                                "pic blob)")});
    t.push_back({QStringLiteral("category_DBT"), cols(R"(
        CAT_category varchar|unique NOT NULL PRIMARY KEY
        Loc_version varchar
        mod_time varchar)"),
                 QStringLiteral("create table category_DBT (CAT_category varchar unique NOT NULL PRIMARY KEY,"
                                "Loc_version varchar,mod_time varchar)")});
    t.push_back({QStringLiteral("location_DBT"), cols(R"(
        LOC_location varchar|unique NOT NULL PRIMARY KEY
        Loc_version varchar
        mod_time varchar)"),
                 QStringLiteral("create table location_DBT (LOC_location varchar unique NOT NULL PRIMARY KEY,"
                                "Loc_version varchar,mod_time varchar)")});
    t.push_back({QStringLiteral("Note_Blob"), cols(R"(
        ID integer|NOT NULL PRIMARY KEY
        version varchar
        title varchar
        data blob
        compress_flag boolean
        mod_time varchar)"),
                 QStringLiteral("create table Note_Blob (ID integer NOT NULL PRIMARY KEY,version varchar,title "
                                "varchar,data blob,compress_flag boolean,mod_time varchar)")});
    t.push_back({QStringLiteral("Note_Index"), cols(R"(
        ID integer|NOT NULL PRIMARY KEY
        version varchar
        number integer
        title varchar
        mod_time varchar)"),
                 QStringLiteral("create table Note_Index (ID integer NOT NULL PRIMARY KEY,version varchar,number "
                                "integer,title varchar,mod_time varchar)")});
    t.push_back({QStringLiteral("todolist_DBT"), cols(R"(
        TDL_id integer|NOT NULL PRIMARY KEY
        TDL_version varchar
        mod_time varchar
        TDL_title varchar
        TDL_date text
        TDL_time time
        TDL_pri varchar
        TDL_comp varchar
        TDL_info_rtf varchar)"),
                 QStringLiteral("create table todolist_DBT (TDL_id integer NOT NULL PRIMARY KEY,TDL_version varchar,"
                                "mod_time varchar,TDL_title varchar,TDL_date text,TDL_time time,TDL_pri varchar,"
                                "TDL_comp varchar,TDL_info_rtf varchar)")});

    // Campgrounds.
    t.push_back({QStringLiteral("CampGround"), cols(R"(
        tfCGName varchar|unique NOT NULL PRIMARY KEY
        version varchar
        pumCGOAExp varchar
        pumCGSeasonal varchar
        pumCGType varchar
        pumState varchar
        taQNote varchar
        tfCGAddress1 varchar
        tfCGAddress2 varchar
        tfCGAltitude integer
        tfCGCity varchar
        tfCGCkIn varchar
        tfCGCkOut varchar
        tfCGClose varchar
        tfCGContact varchar
        tfCGCounty varchar
        tfCGEMail varchar
        tfCGFAX varchar
        tfCGGPS varchar
        tfCGGPS1 varchar
        tfCGLastVisit varchar
        tfCGOpen varchar
        tfCGPhone1 varchar
        tfCGPhone2 varchar
        tfCGPrmEnd varchar
        tfCGPrmStart varchar
        tfCGTimesVisited varchar
        tfCGURL varchar
        tfCGzip varchar
        pumPowerLevel varchar
        rules_taRules varchar
        rules_tfBreed varchar
        rules_tfMaxPeople varchar
        rules_tfMaxRVAge varchar
        rules_tfMaxStay varchar
        rules_tfMaxVeh varchar
        rules_tfMimStay varchar
        rules_tfPerAge varchar
        rules_tfPetNum varchar
        rules_tfPetSize varchar
        rules_tfQuiteTEnd varchar
        rules_tfQuiteTStart varchar
        rules_tfRVPlacement varchar
        mod_time varchar)"), {}});
    for (const char* name : {"CGFac", "CGSite", "CGSvc", "CGPayMeth", "CGDiscount", "CGAddFee", "CGRent",
                             "CGActivitylist", "CGTypeSite", "CGElectrical", "CGRulesCB"})
        t.push_back({QString::fromLatin1(name), cols(R"(
            cg_item varchar|unique NOT NULL PRIMARY KEY
            version varchar
            campground varchar
            item varchar
            yes boolean
            rate integer
            mod_time varchar)"), {}});
    t.push_back({QStringLiteral("CGFee"), cols(R"(
        cg_item varchar|unique NOT NULL PRIMARY KEY
        version varchar
        campground varchar
        flag varchar
        site_type varchar
        ps_daily integer
        ps_weekly integer
        ps_monthly integer
        ps_seasonal integer
        ps_annual integer
        os_daily integer
        os_weekly integer
        os_monthly integer
        os_seasonal integer
        os_annual integer
        mod_time varchar)"), {}});
    t.push_back({QStringLiteral("CGarListAdds"), cols(R"(
        arlist_item varchar|unique NOT NULL PRIMARY KEY
        version varchar
        item varchar
        arlist varchar
        mod_time varchar)"), {}});
    t.push_back({QStringLiteral("CGBuz"), cols(R"(
        cg_item varchar|unique NOT NULL PRIMARY KEY
        version varchar
        campground varchar
        item varchar
        tag varchar
        note varchar
        rate integer
        mod_time varchar)"), {}});
    t.push_back({QStringLiteral("CGHist"), cols(R"(
        tfArrivalDate varchar|unique NOT NULL PRIMARY KEY
        version varchar
        campground varchar
        pumCoverage0 varchar
        pumCoverage1 varchar
        pumCoverage2 varchar
        pumCoverage3 varchar
        pumCoverage4 varchar
        pumCoverage5 varchar
        pumCoverage6 varchar
        pumSiteFrontage varchar
        pumElecService varchar
        pumFirePit varchar
        pumPaymentMeth varchar
        pumPowerLevel varchar
        pumSiteTrrain varchar
        pumSiteType varchar
        pumTreeCoverage varchar
        pumVieuSelect varchar
        pumWaterPressure varchar
        pumWether varchar
        taNote varchar
        tfArrivalTime varchar
        tfCampFee varchar
        tfDepartDate varchar
        tfDepartTime varchar
        tfDist varchar
        tfODBegin varchar
        tfODEnd varchar
        tfSiteLoc varchar
        tfStayDays varchar
        tfTvlTime varchar
        cbAlcohol boolean
        cbCable boolean
        cbNoisy boolean
        cbPatio boolean
        cbPhone boolean
        cbPickTable boolean
        cbQuite boolean
        cbSewer boolean
        cbShelter boolean
        cbWater boolean
        cbwifi boolean
        mod_time varchar)"), {}});
    t.push_back({QStringLiteral("CGReservations"), cols(R"(
        tfArrivalDate varchar|unique NOT NULL PRIMARY KEY
        version varchar
        campground varchar
        pumPayMethod varchar
        pumSiteType varchar
        taNote varchar
        tfCancelFee varchar
        tfConfirm varchar
        tfCost varchar
        tfDateResMade varchar
        tfDepartDate varchar
        tfDepositAmt varchar
        tfNights varchar
        tfResPerson varchar
        tfSitesRes varchar
        mod_time varchar)"), {}});

    // Fuses.
    t.push_back({QStringLiteral("FuseMain"), cols(R"(
        ID integer|NOT NULL PRIMARY KEY
        version varchar
        type varchar
        size varchar
        amp varchar
        installed integer
        spare integer
        mod_time varchar)"),
                 QStringLiteral("create table FuseMain (ID integer NOT NULL PRIMARY KEY,version varchar,type varchar,"
                                "size varchar,amp varchar,installed integer,spare integer,mod_time varchar)")});
    t.push_back({QStringLiteral("FusePart"), cols(R"(
        ID integer|NOT NULL PRIMARY KEY
        version varchar
        part_name varchar
        type varchar
        size varchar
        amp varchar
        required integer
        mod_time varchar)"),
                 QStringLiteral("create table FusePart (ID integer NOT NULL PRIMARY KEY,version varchar,part_name "
                                "varchar,type varchar,size varchar,amp varchar,required integer,mod_time varchar)")});

    // Preferences.
    t.push_back({QStringLiteral("t_preferences"), cols(R"(
        id integer|NOT NULL PRIMARY KEY
        app_version varchar
        arinventoryreports varchar
        arparttype varchar
        arpaytype varchar
        arservcostcat varchar
        arservicestatus varchar
        arservsue varchar
        artirepos varchar
        arventype varchar
        category_records integer
        component_records integer
        dbshellpath varchar
        fuel_records integer
        fuelvehicle varchar
        inventory_records integer
        location_records integer
        lp_records integer
        mod_time varchar
        name varchar
        notes_records integer
        os varchar
        partvehicle varchar
        pf_version integer
        pmselectvehicle varchar
        prefcgselstate varchar
        prefcheckud boolean
        prefcolorcg color
        prefcolorEnh color
        prefcolorfuel color
        prefcolorfuse color
        prefcolorinventory color
        prefcolorlp color
        prefcolornotes color
        prefcolorpart color
        prefcolorpartrep color
        prefcolorpm color
        prefcolorpref color
        prefcolorservice color
        prefcolorso color
        prefcolortire color
        prefcolortodo color
        prefcolortrip color
        prefcolorvehicle color
        prefcolorvendor color
        prefcolorweight color
        preffont varchar
        preffontbold boolean
        preffontsize varchar
        prefhascolorcg boolean
        prefhascolorEnh boolean
        prefhascolorfuel boolean
        prefhascolorfuse boolean
        prefhascolorinventory boolean
        prefhascolorlp boolean
        prefhascolornotes boolean
        prefhascolorpart boolean
        prefhascolorpm boolean
        prefhascolorpref boolean
        prefhascolorservice boolean
        prefhascolorso boolean
        prefhascolortire boolean
        prefhascolortodo boolean
        prefhascolortrip boolean
        prefhascolorvehicle boolean
        prefhascolorvendor boolean
        prefhascolorweight boolean
        prefhelphow boolean
        prefhelpseconds integer
        prefinventorycatselect varchar
        prefinventorylocselect varchar
        prefinvshowalways boolean
        prefitemlb2width varchar
        prefitemlbwidth varchar
        preflastreckeyfuel varchar
        preflastreckeyinv varchar
        preflastreckeylp varchar
        preflastreckeypart varchar
        preflastreckeypref varchar
        preflastreckeyserv varchar
        preflastreckeytire varchar
        preflastreckeytrip varchar
        preflastreckeyveh varchar
        preflastreckeyven varchar
        prefpartvendorignor boolean
        prefsandbox boolean
        prefsavedbbu boolean
        prefservdocrefreq boolean
        prefsodocfolderpath varchar
        prefstartreccnt boolean
        prefstartwin integer
        preftabpanelfusewin integer
        preftabpanelinvwin integer
        preftabpanelpartwin integer
        preftabpanelprefwin integer
        preftabpanelservwin integer
        preftabpanelvehwin integer
        preftabpanelweighwin integer
        preftooltip boolean
        PrefTPEnhWin integer
        prefunitdis varchar
        prefunitfuel varchar
        prefwindowheight integer
        prefwindowleft integer
        prefwindowtop integer
        prefwindowwidth integer
        service_records integer
        servicestatus varchar
        servicevehicle varchar
        servicevendor varchar
        soselectvehicle varchar
        tire_records integer
        tirevehicle varchar
        todo_records integer
        trip_records integer
        tripvehicle varchar
        vehicle_records integer
        vendor_records integer
        exversion integer
        brindle_version varchar
        weigh_records integer
        fusepart_records integer
        fuseInv_records integer
        enhancement_records integer
        cg_records integer
        arspc varchar
        prefcurrencysysmbol varchar
        preflast2 varchar)"),
                 {},
                 // The table's statement lacks it; the column list of the repair has it.
                 cols("prefipenhwin Integer")});
    return t;
}

} // namespace

QString Table::storedSql() const
{
    QString sql = statement;
    if (sql.isEmpty()) {
        QStringList defs;
        for (const Column& c : columns)
            defs << c.name + QLatin1Char(' ') + c.type + (c.constraints.isEmpty() ? QString() : QLatin1Char(' ') + c.constraints);
        sql = QStringLiteral("create table ") + name + QStringLiteral(" (") + defs.join(QLatin1Char(',')) + QLatin1Char(')');
    }
    // SQLite keeps the statement as written, its first two words in capitals,
    // and writes an added column behind a comma and a blank.
    sql.chop(1);
    for (const Column& c : appended)
        sql += QStringLiteral(", ") + c.name + QLatin1Char(' ') + c.type;
    sql = QStringLiteral("CREATE TABLE") + sql.mid(QStringLiteral("create table").size()) + QLatin1Char(')');
    if (renamedIntoPlace)
        sql.replace(QStringLiteral("CREATE TABLE ") + name + QLatin1Char(' '),
                    QStringLiteral("CREATE TABLE \"") + name + QStringLiteral("\" "));
    return sql;
}

std::vector<Column> Table::allColumns() const
{
    return columns + appended;
}

const std::vector<Table>& newFileTables()
{
    static const std::vector<Table> tables = build();
    return tables;
}

const Table& table(const QString& name)
{
    for (const Table& t : newFileTables())
        if (t.name == name)
            return t;
    throw std::out_of_range(name.toStdString());
}

} // namespace schema_expect
