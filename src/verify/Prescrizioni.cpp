/*
 * Builds the prescription texts of the Lombardia and Piemonte rules from numbered entries supplied
 * by the caller's testo function; a null testo leaves every entry empty. Each text is a pattern of
 * tokens, expanded by Componi into entries, bullets and separators. NoteLombardia picks the
 * pattern by rule and category code. Piem_Prescrizioni picks it by intervention key and by a mode
 * derived from the building category, then fills the @ markers. Piem_Prescrizioni09 picks it by
 * key alone.
 */
#include "verify/Prescrizioni.h"

#include <QStringList>

namespace bv {

namespace {

// Assembles a text from a pattern of tokens separated by blanks: a number is the entry of
// that number, "B" the bullet, "S" the sub-bullet, "/" the separator, "_" one blank,
// "n@k=x" an entry with its marker "@k" replaced by the replacement x of the table given.
QString Componi(const char* modello, const QString& punto, const QString& sotto, const QString& separatore,
                const TestoStringa& testo, const std::function<QString(int, QString)>& sostituisci = {}) {
    QString out;
    // Example: 'B 1010 / / B 1020' gives a bullet, entry 1010, two separators, a bullet and entry
    // 1020. A token that is not a number reads as 0 and yields entry 0.
    for (const QString& t : QString::fromLatin1(modello).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (t == QLatin1String("B")) out += punto;
        else if (t == QLatin1String("S")) out += sotto;
        else if (t == QLatin1String("/")) out += separatore;
        else if (t == QLatin1String("_")) out += QLatin1Char(' ');
        else {
            const int n = t.toInt();
            QString s = testo ? testo(n) : QString();
            // The replacement receives the entry's number and text, so it can change markers in
            // one entry only.
            if (sostituisci) s = sostituisci(n, s);
            out += s;
        }
    }
    return out;
}

struct NotaLomb {
    int norma;
    const char* codici;
    const char* modello;
};

// The first row whose rule matches and whose blank-separated codes include the code wins. The rule
// 4 patterns carry no bullets.
constexpr NotaLomb NoteLomb[] = {
    {1, "A1 A2 A3 B1 B2 C1", "B 1010 / / B 1020"},
    {1, "C2 C3", "B 1010"},
    {1, "D0 E1", "B 1010 / / B 1030 / / B 1090"},
    {1, "E2", "B 1050 / S 1051 / S 1052 / / B 1060 / S 1061 / S 1062 / / B 1070 / / B 1080"},
    {1, "E3", "B 1040"},
    {4, "A1", "1310 / 1311 / / 1340 / / 1342"},
    {4, "A2 A3 B1 B2", "1310 / 1311"},
    {4, "A4 C1 C2 C3", "1320 / 1321"},
    {4, "D0", "1340 / / 1342 / 1350 / / 1352 / / 1360 / / 1362 / 1363 / / 1365 / / 1367"},
    {4, "E1", "1350 / / 1352"},
    {4, "E2", "1350 / / 1352 / / 1370 / 1371 / 1372 / 1373 / / 1375 / / 1377 / / 1379"},
    {4, "E3", "1350 / / 1352 / / 1370 / 1371 / 1372 / 1373 / / 1375 / / 1377 / / 1379 / / 1330"},
};

// 'E.4 (2)' is tested before the plain 'E.4' prefix, which would otherwise catch it: 'E.4 (2)'
// gives 6 with usoSpeciale and 2 without, while 'E.4 (1)' gives 3. A category with no mode returns
// 0, which gives no text.
int ModoPiemonte(const QString& categoria, int usoSpeciale) {
    const QString c3 = categoria.left(3);
    if (c3 == QLatin1String("E.1")) return 1;
    if (c3 == QLatin1String("E.2") || c3 == QLatin1String("E.7")) return 2;
    if (categoria.left(7) == QLatin1String("E.4 (2)")) return usoSpeciale != 0 ? 6 : 2;
    if (c3 == QLatin1String("E.4")) return 3;
    if (c3 == QLatin1String("E.6")) return 4;
    if (c3 == QLatin1String("E.3") || c3 == QLatin1String("E.5")) return 5;
    return 0;
}

} // namespace

// The sub-bullet and the CR LF separator are fixed here. An unmatched rule or code gives an empty
// text.
QString NoteLombardia(int norma, const QString& codice, const TestoStringa& testo) {
    for (const NotaLomb& n : NoteLomb)
        if (n.norma == norma && QString::fromLatin1(n.codici).split(QLatin1Char(' ')).contains(codice))
            return Componi(n.modello, QString::fromUtf8(PuntoElenco), QString::fromUtf8(SottoPunto),
                           QStringLiteral("\r\n"), testo);
    return {};
}

QString Piem_Prescrizioni(const QString& chiave, const QString& categoria, int usoSpeciale, const QString& coefficiente,
                          const QString& punto, const QString& separatore, const TestoStringa& testo) {
    const int modo = ModoPiemonte(categoria, usoSpeciale);
    if (modo == 0) return {};
    // Replacements of one entry in one place of a pattern: the marker and its text.
    const auto con = [](int voce, const char* marcatore, const QString& valore) {
        // The lambda captures the marker and value by copy, so it outlives the call of con.
        return [=](int n, QString s) { return n == voce ? s.replace(QLatin1String(marcatore), valore) : s; };
    };
    const std::function<QString(int, QString)> nessuna;
    const char* modello = nullptr;
    std::function<QString(int, QString)> sost = nessuna;
    // The key must be 'i' followed by two characters: 'i05' gives 5, 'i10' gives 10 and no
    // pattern, and any other shape gives 0.
    const int k = chiave.size() == 3 && chiave.startsWith(QLatin1Char('i')) ? chiave.mid(1).toInt() : 0;
    if (k >= 1 && k <= 4) {
        switch (modo) {
        case 1: modello = "B 1201 / B 1202 / B 1203 / B 1204"; break;
        case 2: modello = "B 1205 / B 1206 / B 1207"; break;
        case 3:
            modello = "B 1201 / B 1209 / B 1207";
            // Per-entry replacements run before the global marker pass below. In mode 3, entry
            // 1209 therefore gets ' centralizzato' while @6 elsewhere becomes empty.
            sost = con(1209, "@6", QStringLiteral(" centralizzato"));
            break;
        case 4:
            modello = "B 1201 / B 1209 / B 1210 / B 1207";
            sost = con(1201, "@5", QStringLiteral(" (e per il riscaldamento dell'acqua delle piscine)"));
            break;
        case 5: modello = "B 1201 _ 1211 / B 1209 / B 1207"; break;
        case 6:
            modello = "B 1215 / B 1207 / B 1208";
            sost = con(1215, "@3", QStringLiteral("E' auspicabile l'adozione di"));
            break;
        }
    } else if (k == 5) {
        switch (modo) {
        case 1: case 2: modello = "B 1212"; break;
        case 3: modello = "B 1214"; break;
        case 4: case 5: modello = "B 1229"; break;
        case 6: modello = "B 1213"; break;
        }
    } else if (k == 6) {
        switch (modo) {
        case 1: modello = "B 1215 / B 1212 / B 1216 / B 1217 _ 1218"; break;
        case 2: modello = "B 1215 / B 1212 / B 1219 / B 1217 _ 1218"; break;
        case 3: modello = "B 1215 / B 1214 / B 1219 / B 1217 _ 1220"; break;
        case 4: modello = "B 1215 / B 1229 / B 1219 / B 1232 / B 1217 _ 1218"; break;
        case 5: modello = "B 1215 / B 1229 / B 1219 / B 1230 / B 1217 _ 1218"; break;
        case 6:
            modello = "B 1231 / B 1213 / B 1219 / B 1218";
            sost = con(1219, "@4", QStringLiteral("deve essere verificata la possibilità di adottare"));
            break;
        }
    } else if (k == 7) {
        switch (modo) {
        case 1: modello = "B 1215 / B 1216 / B 1221 / B 1222 / B 1223 / B 1224 / B 1217 _ 1218"; break;
        case 2: modello = "B 1215 / B 1223 / B 1219 / B 1233 / B 1217 _ 1218"; break;
        case 3: modello = "B 1215 / B 1223 / B 1219 / B 1233 / B 1217 _ 1220"; break;
        case 4: modello = "B 1215 / B 1223 / B 1219 / B 1232 / B 1233 / B 1217 _ 1218"; break;
        case 5: modello = "B 1215 / B 1223 / B 1225 / B 1219 / B 1233 / B 1217 _ 1218"; break;
        case 6: modello = "B 1219 / B 1217 _ 1218"; break;
        }
    } else if (k == 8) {
        switch (modo) {
        case 1: modello = "B 1226 / B 1227 _ 1228"; break;
        case 2: case 3: case 4: modello = "B 1226 / B 1227"; break;
        case 5:
            modello = "B 1226 / B 1227";
            sost = con(1227, "@7", QStringLiteral("a servizio di"));
            break;
        case 6: modello = "B 1227"; break;
        }
    }
    if (!modello) return {};
    // No Piemonte pattern uses S, so an empty sub-bullet changes nothing.
    QString out = Componi(modello, punto, QString(), separatore, testo, sost);
    // Keys 1 and 2 end with entry 1234. It is added before the marker pass, so its markers are
    // filled too.
    if (k == 1 || k == 2) out += separatore + punto + (testo ? testo(1234) : QString());
    const std::pair<const char*, QString> marcatori[] = {
        {"@0", testo ? testo(1240) : QString()},
        {"@1", testo ? testo(1241) : QString()},
        {"@2", testo ? testo(1242) : QString()},
        {"@3", QStringLiteral("Deve essere considerata la possibilità di adottare")},
        {"@4", QStringLiteral("devono essere adottati")},
        {"@5", QString()},
        {"@6", QString()},
        {"@7", QStringLiteral("centralizzati facenti capo ad")},
        {"@9", coefficiente},
    };
    // Markers left after the per-entry replacements are filled everywhere: @5 and @6 vanish, @9
    // becomes the caller's coefficient, and @0 to @2 take entries 1240 to 1242.
    for (const auto& [m, v] : marcatori) out.replace(QLatin1String(m), v, Qt::CaseSensitive);
    return out;
}

QString Piem_Prescrizioni09(const QString& chiave, const QString& punto, const QString& separatore,
                            const TestoStringa& testo) {
    const char* modello = nullptr;
    // Keys other than i01, i02 and i05 to i08 give no text. An entry without B, such as 1442,
    // stands on its own line after a separator, with no bullet.
    if (chiave == QLatin1String("i01")) modello = "B 1410 / B 1440 / B 1441 / 1442 / B 1460 / B 1480 / B 1490";
    else if (chiave == QLatin1String("i02")) modello = "B 1410 / B 1450 / B 1460";
    else if (chiave == QLatin1String("i05")) modello = "B 1491 / B 1492";
    else if (chiave == QLatin1String("i06")) modello = "B 1491";
    else if (chiave == QLatin1String("i07")) modello = "B 1420 / B 1440 / B 1441 / 1442 / B 1460 / B 1470 / B 1480";
    else if (chiave == QLatin1String("i08"))
        modello = "B 1420 / B 1430 / B 1431 / B 1432 / B 1440 / B 1441 / 1442 / B 1460 / B 1470 / B 1480";
    if (!modello) return {};
    return Componi(modello, punto, QString(), separatore, testo);
}

} // namespace bv
