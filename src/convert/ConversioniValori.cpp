// The value conversions of the old-job conversion: material codes, building categories, the
// field types of the statement builder.
#include "convert/ConversioneLavoro.h"

#include "platform/db/Catalogo.h"

#include <array>

namespace bv::convert {

namespace {

// An old code range and its new codes: a..b -> x..x+(b-a), or every code to x (ogni).
struct IntervalloCodici {
    long a, b, x;
    bool ogni;
};

// The old material list of the L10 tables against the maker's material archive.
constexpr IntervalloCodici TabellaCodiciMateriali[] = {
    {21, 30, 1016, false},   {31, 34, 1012, false},   {35, 35, 1007, false},   {61, 80, 1201, false},
    {101, 110, 401, false},  {141, 188, 301, false},  {201, 255, 201, false},  {281, 299, 1601, false},
    {341, 347, 2301, false}, {361, 363, 2401, false}, {381, 390, 1701, false}, {391, 391, 1702, false},
    {401, 403, 2101, false}, {421, 426, 801, false},  {427, 427, 105, false},  {428, 428, 807, false},
    {429, 429, 1339, false}, {430, 430, 1342, false}, {431, 431, 808, false},  {461, 463, 101, false},
    {464, 469, 105, false},  {501, 514, 2501, false}, {541, 544, 1402, false}, {545, 545, 1409, false},
    {546, 546, 1411, false}, {547, 548, 1406, false}, {549, 549, 1414, false}, {550, 550, 1408, false},
    {551, 551, 1417, false}, {552, 553, 1421, false}, {554, 555, 1440, false}, {556, 560, 1425, false},
    {581, 608, 1101, false}, {621, 624, 2201, false}, {625, 625, 2206, false}, {626, 633, 2208, false},
    {634, 634, 2226, false}, {635, 635, 2228, false}, {636, 636, 2216, false}, {637, 639, 2223, false},
    {641, 657, 1501, false}, {681, 689, 903, true},   {690, 696, 901, true},   {697, 703, 902, true},
    {704, 710, 903, true},   {711, 711, 901, false},  {712, 716, 903, true},   {721, 727, 601, false},
    {741, 757, 701, false},  {781, 781, 1818, false}, {782, 798, 1801, false}, {799, 799, 1801, false},
    {821, 833, 1901, false}, {834, 834, 1907, false}, {835, 835, 1914, false}, {861, 867, 2001, false},
    {901, 906, 501, false},  {907, 907, 1337, false}, {921, 946, 1301, false},
    {1001, 1001, 8501, false}, {1004, 1004, 8502, false}, {1007, 1007, 8503, false}, {1010, 1010, 8504, false},
    {1013, 1013, 8505, false}, {1016, 1016, 8506, false}, {1019, 1019, 8507, false}, {1022, 1022, 8508, false},
    {1025, 1025, 8509, false}, {1028, 1028, 8510, false}, {1031, 1031, 8511, false}, {1034, 1034, 8512, false},
    {1037, 1037, 8101, false}, {1041, 1041, 8102, false}, {1044, 1045, 8103, false}, {1050, 1050, 8105, false},
    {1055, 1055, 8106, false}, {1058, 1058, 8107, false}, {1060, 1060, 8108, false}, {1065, 1066, 8109, false},
    {1070, 1070, 8111, false}, {1075, 1075, 8112, false}, {1080, 1080, 8113, false}, {1085, 1085, 8114, false},
    {1090, 1090, 8115, false}, {1096, 1096, 8401, false}, {1100, 1100, 8402, false}, {1105, 1105, 8403, false},
    {1110, 1110, 8404, false}, {1115, 1115, 8405, false}, {1120, 1120, 8406, false}, {1125, 1125, 8407, false},
    {1134, 1134, 8408, false}, {1136, 1136, 8901, false}, {1140, 1140, 8902, false},
    {1201, 1202, 8301, false}, {1205, 1206, 8303, false}, {1210, 1211, 8305, false}, {1215, 1216, 8307, false},
    {1220, 1221, 8309, false}, {1225, 1226, 8311, false}, {1230, 1231, 8313, false}, {1235, 1236, 8315, false},
    {1241, 1245, 8201, false}, {1251, 1255, 8206, false}, {1257, 1260, 8211, false}, {1264, 1268, 8215, false},
    {1270, 1274, 8220, false}, {1276, 1280, 8225, false}, {1283, 1287, 8230, false}, {1290, 1292, 8235, false},
    {1295, 1299, 8238, false}, {1301, 1305, 8243, false}, {1311, 1315, 8248, false}, {1321, 1324, 8253, false},
    {1331, 1334, 8257, false}, {1341, 1344, 8261, false}, {1351, 1354, 8265, false}, {1361, 1363, 8269, false},
    {1371, 1375, 8272, false}, {1381, 1383, 8277, false}, {1391, 1393, 8280, false}, {1401, 1403, 8283, false},
    {1411, 1414, 8286, false}, {1421, 1424, 8290, false},
    {1451, 1451, 8801, false}, {1455, 1455, 8802, false}, {1461, 1462, 8701, false}, {1466, 1467, 8703, false},
    {1471, 1472, 8705, false}, {1476, 1477, 8707, false}, {1481, 1482, 8709, false}, {1486, 1487, 8711, false},
    {1501, 1503, 8713, false}, {1511, 1514, 8716, false}, {1521, 1524, 8720, false}, {1531, 1534, 8724, false},
    {1541, 1545, 8728, false}, {1551, 1551, 8733, false}, {1601, 1603, 8601, false},
};

const std::array<const char*, 14> CodiciDpr412{"E.1 (1)", "E.1 (2)", "E.1 (3)", "E.2", "E.3", "E.4 (1)", "E.4 (2)",
                                               "E.4 (3)", "E.5", "E.6 (1)", "E.6 (2)", "E.6 (3)", "E.7", "E.8"};

} // namespace

long CnvCode(long vecchio) {
    for (const IntervalloCodici& i : TabellaCodiciMateriali)
        if (vecchio >= i.a && vecchio <= i.b) return i.ogni ? i.x : i.x + (vecchio - i.a);
    return vecchio;
}

QString CatDpr412(const QString& testo) {
    // The first code: the one found earliest in the text (the list order decides a tie).
    qsizetype primaPosizione = -1;
    QString risultato = QStringLiteral("E.1 (1)");
    for (const char* c : CodiciDpr412) {
        const qsizetype p = testo.indexOf(QLatin1String(c));
        if (p >= 0 && (primaPosizione < 0 || p < primaPosizione)) {
            primaPosizione = p;
            risultato = QLatin1String(c);
        }
    }
    if (primaPosizione < 0) return risultato;
    // Each code named after the first one's position (the first itself only when it is named
    // again).
    for (const char* c : CodiciDpr412)
        if (testo.indexOf(QLatin1String(c), primaPosizione + 1) >= 0) risultato += QStringLiteral(" - ") + QLatin1String(c);
    return risultato;
}

int CnvDbTypeVb(int tipoDao) {
    switch (tipoDao) {
    case 1: return 11;
    case 2: return 17;
    case 3: return 2;
    case 4:
    case 16: return 3;
    case 5: return 6;
    case 6: return 4;
    case 7:
    case 21: return 5;
    case 8:
    case 22: return 7;
    case 10:
    case 12:
    case 18: return 8;
    case 19:
    case 20: return 14;
    default: return 0;
    }
}

} // namespace bv::convert
