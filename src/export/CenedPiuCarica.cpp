// Reading the job for the units and the plant of the CENED+ file.
#include "export/CenedPiuDati.h"
#include "export/CenedPiuSezioni.h"
#include "export/CenedPiuXml.h"

#include "envelope/FinestreUw.h"
#include "envelope/VtiClimaLavoro.h"
#include "envelope/VtiElabora.h"
#include "envelope/VtiStrutture.h"
#include "envelope/modVTI.h"
#include "platform/db/Campo.h"
#include "platform/db/Db.h"
#include "platform/db/Recordset.h"
#include "platform/num/Arrotonda.h"
#include "risultati/EnergieAcsLavoro.h"
#include "verify/ComponentiZona.h"

#include <QSet>

#include <cmath>

namespace bv::esporta {

// ---- Rows --------------------------------------------------------------------------------

std::optional<double> RecordCenedPiu::Numero(const QString& campo) const { return db::NumeroNoto(Valore(campo)); }

// When InteroNoto yields no value, the field reads as 0, so a code of 0 also stands for an absent
// or Null field.
int RecordCenedPiu::Codice(const QString& campo) const { return db::InteroNoto(Valore(campo)).value_or(0); }

// Whitespace is trimmed so that padded text fields compare and print cleanly.
QString RecordCenedPiu::Testo(const QString& campo) const { return db::TestoCampo(Valore(campo)).trimmed(); }

namespace {

// Every row of the query, each field by name.
std::vector<RecordCenedPiu> RigheCnd(db::Database& lavoro, const db::Istruzione& sql) {
    std::vector<RecordCenedPiu> righe;
    db::Recordset rs;
    // Any outcome other than a row being available, whether no rows or a failure, gives an empty
    // vector.
    if (db::ApriRecordset(rs, sql, lavoro) != db::RecordsetConRiga) return righe;
    const int n = rs.ContaCampi();
    while (!rs.Eof()) {
        RecordCenedPiu r;
        for (int i = 0; i < n; ++i) {
            // In a join the same name may come twice (Finestre.Fin, Telai.Fin): the first is kept.
            const QString nome = rs.Campo(i).nome;
            // A name already holding a non-Null value keeps it. A Null earlier occurrence is
            // overwritten by a later field of the same name.
            if (r.Valore(nome).isValid() && !r.Valore(nome).isNull()) continue;
            r.Imposta(nome, rs.Valore(i));
        }
        righe.push_back(std::move(r));
        rs.MoveNext();
    }
    return righe;
}

RecordCenedPiu PrimaRigaCnd(db::Database& lavoro, const db::Istruzione& sql) {
    std::vector<RecordCenedPiu> r = RigheCnd(lavoro, sql);
    // With no rows, a default record is returned; CaricaUnitaCnd tests it with Esiste.
    return r.empty() ? RecordCenedPiu() : std::move(r.front());
}

// Passed as qlonglong so that the bound parameter is an integer.
QVariant IdCnd(long id) { return QVariant::fromValue<qlonglong>(id); }

// What the messages call a unit: "Zona 2 - Uffici", or "Edificio".
QString NomeUnitaCnd(const ZonaCenedPiu& z) {
    // idZonaBV 0 is the whole building rather than a zone.
    return z.idZonaBV == 0 ? QStringLiteral("Edificio")
                           : QStringLiteral("Zona %1 - %2").arg(z.idSub).arg(z.descrizione);
}

// ---- Component types ---------------------------------------------------------------------

TelaioFinestra TelaioDaRigaCnd(const RecordCenedPiu& r, int uTconRLTipo) {
    TelaioFinestra t;
    // A Null field becomes 0 in the frame, but its name is kept in t.nulli, so a missing
    // coefficient can still be told apart from a stored zero.
    const auto n = [&](const char* c) {
        const std::optional<double> v = r.Numero(QString::fromLatin1(c));
        if (!v) t.nulli.insert(QLatin1String(c));
        return v.value_or(0.0);
    };
    t.Nr_Telaio = r.Codice(QStringLiteral("Nr_Telaio"));
    t.Hi_C = n("Hi_C");
    t.He_C = n("He_C");
    t.Hi_P = n("Hi_P");
    t.He_P = n("He_P");
    t.U_TconRL = uTconRLTipo;
    t.U_T = n("U_T");
    t.Ag = n("Ag");
    t.Af = n("Af");
    t.Lg = n("Lg");
    t.Kv = n("Kv");
    t.S_V1 = n("S_V1");
    t.S_V2 = n("S_V2");
    t.S_V3 = n("S_V3");
    t.R_12 = n("R_12");
    t.R_23 = n("R_23");
    t.K_D12 = n("K_D12");
    t.K_D23 = n("K_D23");
    t.R_interc = n("R_interc");
    return t;
}

// The frames and closures of one query (frame 2 before frame 1 of each window).
void CaricaSerramentiCnd(ComponentiCenedPiu& c, long& contatore, const std::vector<RecordCenedPiu>& righe, bool moduli,
                         const StatoCenedPiu& stato) {
    // doppia records that a frame-2 row was just added. Within each window the queries order
    // Nr_Telaio descending, so frame 2 arrives before frame 1 and frame 1 pairs with it.
    bool doppia = false;
    for (const RecordCenedPiu& r : righe) {
        const long fin = r.Codice(QStringLiteral("Fin"));
        // For modules the element is the module number Win; for plain windows it is the window
        // type's own number.
        const long numStr = moduli ? r.Codice(QStringLiteral("Win")) : fin;
        const QString tp = moduli ? QStringLiteral("W") : QStringLiteral("F");
        // The LEFT JOIN yields a Null Nr_Telaio for a window type that has no Telai row.
        if (r.Valore(QStringLiteral("Nr_Telaio")).isNull()) {
            // A window type without frame rows: no component can be written for it.
            stato.Manca(QStringLiteral("Serramento %1%2 \"%3\": nessun telaio, serramento non esportato")
                            .arg(tp)
                            .arg(numStr)
                            .arg(r.Testo(QStringLiteral("Descrizione"))));
            continue;
        }
        // contatore is shared with the opaque structures, so frame ids continue after the last
        // structure's id.
        ++contatore;
        TelaioCenedPiu t;
        t.id = contatore;
        t.descrizione = r.Testo(QStringLiteral("Descrizione"));
        // The frame's own convention when given, else the window type's.
        const int uTconRL = r.Valore(QStringLiteral("U_TconRL")).isNull() ? r.Codice(QStringLiteral("U_TconRL_Tipo"))
                                                                           : r.Codice(QStringLiteral("U_TconRL"));
        const TelaioFinestra tf = TelaioDaRigaCnd(r, uTconRL);
        int vetri = 0;
        t.u = Fin_UwTelaio(tf, tf.Noto("Hi_P", tf.Hi_P), tf.Noto("He_P", tf.He_P), t.ug, vetri, tf.U_TconRL);
        // t.u and t.ug stay empty when the frame cannot be computed; the unit is still added, and
        // the message says what to fill in.
        if (!t.u || !t.ug) {
            // Left empty in the file: named with what the frame lacks.
            QStringList coefficienti;
            // Only the two coefficients Hi_P and He_P are named. If neither is Null, the message
            // lists the other possible causes instead.
            for (const char* campo : {"Hi_P", "He_P"})
                if (tf.Nullo(campo)) coefficienti << QLatin1String(campo);
            const QString cosa = coefficienti.isEmpty()
                                     ? QStringLiteral("trasmittanza (vetri, aree, Uf o distanziatore del telaio)")
                                     : QStringLiteral("trasmittanza, coefficienti superficiali di potenza (%1)")
                                           .arg(coefficienti.join(QStringLiteral(", ")));
            stato.Manca(QStringLiteral("Serramento ") + tp + QString::number(numStr) + QStringLiteral(" \"") + t.descrizione +
                        QStringLiteral("\" telaio ") + QString::number(tf.Nr_Telaio) + QStringLiteral(": ") + cosa);
        }
        t.lg = r.Numero(QStringLiteral("Lg"));
        t.ggln = r.Numero(QStringLiteral("F_Trasm"));
        const std::optional<double> ag = r.Numero(QStringLiteral("Ag")), af = r.Numero(QStringLiteral("Af"));
        // The area is glass plus frame when at least one is known, with a missing one counted as
        // 0: Ag 1.2 and Af Null give 1.2.
        if (ag || af) t.sup = ag.value_or(0) + af.value_or(0);
        const VetriTelaio v = Fin_VetriTelaio(tf);
        t.udist = v.Psi;
        t.vetroSingolo = v.Vetri <= 1;
        t.numTelaio = tf.Nr_Telaio;
        t.codiceBV = fin;
        t.tpStrBV = tp;
        t.numStrBV = numStr;
        const double lt = r.Numero(QStringLiteral("L_T")).value_or(0);
        const long cass = moduli ? r.Codice(QStringLiteral("Cass")) : 0;
        if (cass > 0) {
            // The box area is (P_cass + H_cass) × L_T / 100: P 30, H 25 and L_T 120 give 55 × 120
            // / 100 = 66.
            t.supCass = (r.Numero(QStringLiteral("P_cass")).value_or(0) + r.Numero(QStringLiteral("H_cass")).value_or(0)) * lt / 100;
            // The box's transmittance comes from opaque structure M<cass>. That lookup needs the
            // opaque structures loaded first, which CaricaComponentiCnd does before the windows.
            if (const OpacaCenedPiu* o = c.Opaca(QStringLiteral("M%1").arg(cass))) t.uCass = o->u;
            else
                stato.Manca(QStringLiteral("Modulo W%1: struttura M%2 del cassonetto non trovata tra le strutture")
                                .arg(numStr)
                                .arg(cass));
        }
        c.AggiungiTelaio(t);

        // Frame 2 is stored as a component only; the frame-1 row that follows builds the window
        // and takes it as the outer frame.
        if (tf.Nr_Telaio == 2) {
            doppia = true;
            continue;
        }
        // Any frame number other than 1 or 2 is stored as a component but makes no window.
        if (tf.Nr_Telaio != 1) continue;
        SerramentoCenedPiu s;
        s.idPareteInt = t.id;
        s.numStrBV = numStr;
        s.tpStrBV = tp;
        s.tpTrsmBV = r.Testo(QStringLiteral("Tp"));
        if (doppia) {
            // The outer frame is the frame-2 component added just before this one, hence the id
            // one lower.
            s.idPareteEst = t.id - 1;
            const auto [spessore, emissivita] = IntercapedineCenedPiu(1000 * r.Numero(QStringLiteral("R_interc")).value_or(0));
            s.spessInterc = spessore;
            s.emissiv = emissivita;
        }
        s.rSchermi = r.Numero(QStringLiteral("R_schermi")).value_or(0);
        // The window's box area uses H_cass alone, whereas the frame component's area above also
        // adds P_cass.
        if (cass > 0) s.supCass = r.Numero(QStringLiteral("H_cass")).value_or(0) * lt / 100;
        s.supFin = r.Numero(QStringLiteral("S_Def"));
        const long muro = moduli ? r.Codice(QStringLiteral("Muro")) : 0;
        if (muro > 0) {
            s.numStrBVSottoF = muro;
            s.supSottoF = r.Numero(QStringLiteral("H_Muro")).value_or(0) * lt / 100;
        }
        // The index is recorded before the push, so it equals the window's position in the vector.
        c.indiceSerramenti.insert(s.Chiave(), static_cast<int>(c.serramenti.size()));
        c.serramenti.push_back(s);
        doppia = false;
    }
}

void CaricaComponentiCnd(db::Database& lavoro, db::Database* clima, StatoCenedPiu& s) {
    ComponentiCenedPiu& c = s.componenti;
    // Resets the components, so a second load starts from empty lists and indexes.
    c = ComponentiCenedPiu();
    const std::vector<double>& temperature = s.temperatureNonRiscaldate;
    // The vapour permeance of each structure from the hygrothermal engine, run without storing
    // anything, on the job's own climate and values.
    modVTI motore;
    VtiLoadClimaLavoro(lavoro, clima, motore);
    const DatiLavoroVti datiVti = LeggiDatiLavoroVti(lavoro);
    AvvisiRicalcolo avvisiVti;
    long contatore = 0;
    for (const RecordCenedPiu& r :
         RigheCnd(lavoro, QStringLiteral("SELECT * FROM StrOpache ORDER BY TipoStr, NumStr"))) {
        OpacaCenedPiu o;
        // Pre-increment makes the ids start at 1, and the frames loaded afterwards continue from
        // the last one.
        o.id = ++contatore;
        o.descrizione = r.Testo(QStringLiteral("Descr"));
        o.u = r.Numero(QStringLiteral("Upot_O"));
        o.grFinitura = GradoFinituraCenedPiu(db::InteroNoto(r.Valore(QStringLiteral("Colore"))));
        // The stored thickness is divided by 1000, so 300 becomes 0.3.
        if (const std::optional<double> sp = r.Numero(QStringLiteral("Spessore"))) o.sp = *sp / 1000;
        o.tpStrBV = r.Testo(QStringLiteral("TipoStr")).toUpper();
        o.numStrBV = r.Codice(QStringLiteral("NumStr"));
        const EsitoVtiElabora vti =
            VtiElaboraStruttura(motore, false, lavoro, r.Codice(QStringLiteral("Codice")), datiVti, 2, &avvisiVti);
        // The stored perm is the reciprocal of the engine's permeance. It is set only when the
        // structure exists, was computed and has a permeance above 0; any other case is reported
        // as missing.
        if (vti.Esiste && vti.Risultato.Calcolata && vti.Risultato.Permeanza > 0) o.perm = 1 / vti.Risultato.Permeanza;
        else
            s.Manca(QStringLiteral("Struttura %1 \"%2\": permeabilità al vapore non calcolata dagli strati")
                        .arg(o.Chiave(), o.descrizione));
        if (!o.u) s.Manca(QStringLiteral("Struttura %1 \"%2\": trasmittanza (Upot_O)").arg(o.Chiave(), o.descrizione));
        if (!o.sp) s.Manca(QStringLiteral("Struttura %1 \"%2\": spessore (Spessore)").arg(o.Chiave(), o.descrizione));
        o.tpTrsmBV = r.Testo(QStringLiteral("TipoTrasm")).toUpper();
        o.tipologia = TipologiaCenedPiu(o.tpStrBV, o.tpTrsmBV);
        o.incl = InclinazioneCenedPiu(o.tipologia, r.Numero(QStringLiteral("Inclinazione")));
        // Types "U" and "A" take the unheated zone whose temperature matches the structure's
        // TempEsterna, and "G" always takes zone 1; the others get no zone.
        if (o.tpTrsmBV == QStringLiteral("U") || o.tpTrsmBV == QStringLiteral("A")) {
            if (const std::optional<double> tu = r.Numero(QStringLiteral("TempEsterna")))
                o.nrZonaNonR = ZonaNonRiscaldata(temperature, *tu);
        } else if (o.tpTrsmBV == QStringLiteral("G")) {
            o.nrZonaNonR = 1;
        }
        // The index entry is recorded before the push, so the key maps to the structure's
        // position.
        c.indiceOpache.insert(o.Chiave(), static_cast<int>(c.opache.size()));
        c.opache.push_back(o);
    }
    // Window types are loaded before modules, and both after the opaque structures, which the
    // module box lookup needs.
    CaricaSerramentiCnd(c, contatore,
                        RigheCnd(lavoro, QStringLiteral("SELECT Finestre.Fin AS Fin, Finestre.Descrizione AS Descrizione, Finestre.Tp AS Tp, "
                                                        "Finestre.R_schermi AS R_schermi, Finestre.S_Def AS S_Def, "
                                                        "Finestre.L_T AS L_T, Finestre.U_TconRL AS U_TconRL_Tipo, Telai.* "
                                                        "FROM Finestre LEFT JOIN Telai ON Finestre.Fin=Telai.Fin "
                                                        "ORDER BY Finestre.Fin, Nr_Telaio DESC")),
                        false, s);
    // The LEFT JOINs keep a module even when its window type or frames are missing; the Null
    // Nr_Telaio then reports it.
    CaricaSerramentiCnd(c, contatore,
                        RigheCnd(lavoro, QStringLiteral("SELECT Moduli.Win AS Win, Moduli.Muro AS Muro, Moduli.H_Muro AS H_Muro, "
                                                        "Moduli.Cass AS Cass, Moduli.H_cass AS H_cass, Moduli.P_cass AS P_cass, "
                                                        "Finestre.Fin AS Fin, Finestre.Descrizione AS Descrizione, Finestre.Tp AS Tp, "
                                                        "Finestre.R_schermi AS R_schermi, Finestre.S_Def AS S_Def, "
                                                        "Finestre.L_T AS L_T, Finestre.U_TconRL AS U_TconRL_Tipo, Telai.* "
                                                        "FROM (Moduli LEFT JOIN Finestre ON Moduli.Fin=Finestre.Fin) "
                                                        "LEFT JOIN Telai ON Finestre.Fin=Telai.Fin ORDER BY Win, Nr_Telaio DESC")),
                        true, s);

    for (const RecordCenedPiu& r : RigheCnd(lavoro, QStringLiteral("SELECT * FROM Ombre"))) {
        OmbraCenedPiu o;
        const auto n = [&](const char* f) { return r.Numero(QString::fromLatin1(f)).value_or(0.0); };
        o.hb = n("H_b");
        // The heights are offset by half the element's size: H_a 2 and H 3 give 3.5, and the same
        // holds for the widths below.
        o.ha = n("H_a") + n("H") / 2;
        o.bd = n("B_d");
        o.bc = n("B_c") + n("B") / 2;
        // One value per orientation, read from the field "Ostruz" plus the suffix, for example
        // OstruzNE.
        for (const char* e : {"N", "NE", "NO", "S", "SE", "SO", "E", "O"})
            o.ostruzione.insert(QString::fromLatin1(e), n((std::string("Ostruz") + e).c_str()));
        s.ombre.insert(r.Codice(QStringLiteral("ID")), o);
    }
    for (const RecordCenedPiu& r : RigheCnd(lavoro, QStringLiteral("SELECT P_T, U_P FROM Ponti_T")))
        s.ponti.insert(r.Codice(QStringLiteral("P_T")), r.Numero(QStringLiteral("U_P")));
}

// ---- Units -------------------------------------------------------------------------------

std::vector<RigaProspettoCenedPiu> ProspettoCnd(const std::vector<RecordCenedPiu>& righe) {
    std::vector<RigaProspettoCenedPiu> p;
    p.reserve(righe.size());
    for (const RecordCenedPiu& r : righe) {
        RigaProspettoCenedPiu x;
        // Type and orientation are uppercased, so the comparisons with "F", "W" and "Z" below hold
        // whatever case was stored.
        x.tipo = r.Testo(QStringLiteral("TIPO_ELEMENTO")).toUpper();
        x.numero = r.Codice(QStringLiteral("ID_ELEMENTO"));
        x.superficie = r.Numero(QStringLiteral("SUPERF_CALC")).value_or(0);
        x.orientamento = r.Testo(QStringLiteral("ORIENTAMENTO")).toUpper();
        x.idOmbra = r.Codice(QStringLiteral("ID_OMBR"));
        p.push_back(x);
    }
    return p;
}

void CaricaUnitaCnd(db::Database& lavoro, StatoCenedPiu& s, const ZonaCenedPiu& z, const QString& pubblico,
                    std::optional<double> altezzaEdificio, LetturaArchivioComponenti* archivio) {
    UnitaCenedPiu u;
    const QString nome = NomeUnitaCnd(z);
    // The building reads the first row of Dati_Edificio; a zone reads its own row in Zone.
    const RecordCenedPiu riga =
        z.idZonaBV == 0 ? PrimaRigaCnd(lavoro, QStringLiteral("SELECT * FROM Dati_Edificio"))
                        : PrimaRigaCnd(lavoro, db::Istruzione(QStringLiteral("SELECT * FROM Zone WHERE ID_ZONA=?"), {IdCnd(z.idZonaBV)}));
    u.conRiga = riga.Esiste();
    if (u.conRiga) {
        QString cat = z.catDPR;
        // cat is a copy, so removing spaces ("E.1 (3)" becomes "E.1(3)") leaves z.catDPR intact
        // for the checks further down.
        u.destinazioneUso = cat.remove(QLatin1Char(' '));
        u.pubblico = pubblico;
        // The height is Null until the volumes or the rooms' save computed it; the heat capacity
        // comes from the zone calculation, a stored 0 (its column's default) meaning it never
        // ran. Neither is a value when not above 0: it is missing.
        const auto positivo = [](std::optional<double> v) { return v && *v > 0 ? v : std::nullopt; };
        // When riscaldamentoAutonomo is 0, every unit takes the building's height instead of its
        // own row's.
        u.altezzaMedia = positivo(s.riscaldamentoAutonomo == 0 ? altezzaEdificio : riga.Numero(QStringLiteral("AltzMedia")));
        u.capacitaAreica = positivo(riga.Numero(QStringLiteral("CapTareica")));
        u.superficieUtile = riga.Numero(QStringLiteral("SUPERF_PIANTA_NETTA"));
        u.superficieLorda = riga.Numero(QStringLiteral("SUPERF_PIANTA_LORDA"));
        u.volumeNetto = riga.Numero(QStringLiteral("VOLUME_NETTO"));
        u.volumeLordo = riga.Numero(QStringLiteral("VOLUME_LORDO"));
        const auto manca = [&](const std::optional<double>& v, const QString& cosa) {
            if (!v) s.Manca(nome + QStringLiteral(": ") + cosa);
        };
        manca(u.altezzaMedia, QStringLiteral("altezza media netta (AltzMedia)"));
        manca(u.capacitaAreica, QStringLiteral("capacità termica areica (CapTareica)"));
        manca(u.superficieUtile, QStringLiteral("superficie utile (SUPERF_PIANTA_NETTA)"));
        manca(u.superficieLorda, QStringLiteral("superficie lorda (SUPERF_PIANTA_LORDA)"));
        manca(u.volumeNetto, QStringLiteral("volume netto (VOLUME_NETTO)"));
        manca(u.volumeLordo, QStringLiteral("volume lordo (VOLUME_LORDO)"));

        // The net opaque surface: the opaque components' areas (shutter boxes left out).
        const ComponentiInvolucro comp =
            DL192Componenti(z.idZonaBV, QString(), QString(), 0, 0, lavoro, CompTutti | CompCassonettiEsclusi, archivio);
        if (comp.conElementi) {
            double somma = 0;
            bool nota = true;
            // Only codes beginning with M, P or S are summed. One Null area among them leaves
            // areaTotale unset, so it is reported missing rather than given as a partial sum.
            for (int i = 0; i < comp.opache.Righe(); ++i) {
                const QString codice = db::TestoCampo(comp.opache.Valore(QStringLiteral("Codice"), i));
                if (!codice.startsWith(QLatin1Char('M')) && !codice.startsWith(QLatin1Char('P')) &&
                    !codice.startsWith(QLatin1Char('S')))
                    continue;
                const std::optional<double> a = db::NumeroNoto(comp.opache.Valore(QStringLiteral("Sup"), i));
                if (a) somma += *a;
                else nota = false;
            }
            if (nota) u.areaTotale = somma;
        }
        // A zone without components in the rooms' elevations has no area to sum: missing.
        manca(u.areaTotale, QStringLiteral("area totale dei componenti opachi"));

        // Ventilation: the volume-weighted mean air change rate.
        const QList<QVariantList> ric =
            z.idZonaBV == 0
                ? db::LeggiRighe(QStringLiteral("SELECT SUM(RICAMBI_C*VOLUME_NETTO), SUM(VOLUME_NETTO), "
                                                "SUM(CASE WHEN RICAMBI_C IS NULL THEN 1 ELSE 0 END) FROM Volumi WHERE VOLUME_NETTO>0"),
                                 lavoro, 1)
                : db::LeggiRighe(db::Istruzione(QStringLiteral("SELECT SUM(Locali_Gen.RICAMBI_C*SUPERF_PIANTA_CALC*ALTEZZA), "
                                                               "SUM(SUPERF_PIANTA_CALC*ALTEZZA), "
                                                               "SUM(CASE WHEN Locali_Gen.RICAMBI_C IS NULL THEN 1 ELSE 0 END) "
                                                               "FROM Locali_Gen WHERE SUPERF_PIANTA_CALC*ALTEZZA>0 AND ID_ZONA=?"),
                                                {IdCnd(z.idZonaBV)}),
                                 lavoro, 1);
        // The sums as plain numbers, with whether each is known.
        const auto somma = [&ric](int c, double& valore) {
            // The query returns three fields with one row each. Field c's single value is read,
            // and an absent or Null value gives 0 plus false.
            const std::optional<double> v = ric.size() == 3 && !ric[c].isEmpty() ? db::NumeroNoto(ric[c][0]) : std::nullopt;
            valore = v.value_or(0.0);
            return v.has_value();
        };
        double num = 0, den = 0, senza = 0;
        const bool conNum = somma(0, num);
        const bool conDen = somma(1, den);
        somma(2, senza);
        // No room (volume) with floor area x height: there is no rate to weigh, so it is missing.
        if (conNum && conDen && senza == 0 && den > 0) u.ricambiOrari = num / den;
        // SUM over no rows is Null, so conDen false means no room had a volume; the message then
        // says so instead of naming RICAMBI_C.
        manca(u.ricambiOrari, conDen ? QStringLiteral("ricambi d'aria orari (RICAMBI_C di un locale)")
                                  : QStringLiteral("ricambi d'aria orari (nessun locale con superficie e altezza)"));

        // Hot water: activity and persons.
        const QString cat7 = z.catDPR;
        // "E.1 (3)" gets activity "2" and star rating "1". Every other category takes its activity
        // from TipoAttivitaCenedPiu.
        if (cat7 == QStringLiteral("E.1 (3)")) {
            u.tipoAttivita = QStringLiteral("2");
            u.stelle = QStringLiteral("1");
        } else {
            u.tipoAttivita = TipoAttivitaCenedPiu(cat7);
        }
        // Character 2 of "E.1 ..." is "1", so E.1 categories skip the persons count, except "E.1
        // (3)". A category such as "E.2" reads Persone.
        if (cat7.mid(2, 1) != QStringLiteral("1") || cat7 == QStringLiteral("E.1 (3)")) {
            const QVariant p = db::LeggiValore(
                lavoro, db::Istruzione(QStringLiteral("SELECT Persone FROM Rendimenti WHERE ID_ZONA=?"), {IdCnd(z.idZonaBV)}));
            if (const std::optional<double> n = db::NumeroNoto(p)) u.persone = TestoNumeroCenedPiu(*n, SenzaArrotondamento);
            else s.Manca(nome + QStringLiteral(": numero di persone per l'acqua calda sanitaria (Persone)"));
        }
    } else {
        // A unit without its row is still stored, with conRiga false, along with its elevation
        // rows and component codes below.
        s.Manca(nome + QStringLiteral(": dati della zona non trovati, energia netta non esportata"));
    }

    // The elevation rows: the rooms' for a zone, the building's elevations for the building.
    std::vector<RecordCenedPiu> righe;
    if (z.idZonaBV != 0) {
        righe = RigheCnd(lavoro, db::Istruzione(QStringLiteral("SELECT Prospetti_Locali.* FROM Locali_Gen INNER JOIN Prospetti_Locali "
                                                               "ON Locali_Gen.ID_LOCALE=Prospetti_Locali.ID_LOCALE WHERE ID_ZONA=? "
                                                               "ORDER BY Prospetti_Locali.ID_LOCALE, Prospetti_Locali.PROGR"),
                                                {IdCnd(z.idZonaBV)}));
        // A zone with no elevation elements is exported without them: it gets a warning, not a
        // missing-data message.
        if (righe.empty()) {
            u.elementiAssenti = true;
            s.Avvisa(nome + QStringLiteral(": i locali della zona non hanno elementi nei prospetti; "
                                           "la zona è esportata senza elementi."));
        }
    } else {
        righe = RigheCnd(lavoro, QStringLiteral("SELECT Prospetti.* FROM Descr_Prospetti INNER JOIN Prospetti "
                                                "ON Descr_Prospetti.ID_PROSPETTO=Prospetti.ID_PROSPETTO WHERE NR_EDIFICIO=1 "
                                                "ORDER BY Prospetti.ID_PROSPETTO, Prospetti.PROGR"));
    }
    u.prospetto = ProspettoCnd(righe);

    // The components the zone uses: its opaque structures (a module's wall and box included)
    // and its window types (a module's window type included).
    QSet<QString> opachi, trasparenti;
    // Keys are type plus number, such as "M3". "F" rows are window types, and "W" rows add the
    // module's window type and under-window wall. "Z" rows add nothing, and any other type is an
    // opaque structure.
    for (const RigaProspettoCenedPiu& r : u.prospetto) {
        const QString chiave = r.tipo + QString::number(r.numero);
        if (r.tipo == QStringLiteral("F")) trasparenti.insert(chiave);
        else if (r.tipo == QStringLiteral("W")) {
            // When the components hold a first frame for this module, its window type's code
            // becomes F<codiceBV>.
            if (const auto t = s.componenti.primoTelaioModulo.constFind(chiave); t != s.componenti.primoTelaioModulo.cend())
                trasparenti.insert(QStringLiteral("F%1").arg(s.componenti.telai[static_cast<size_t>(*t)].codiceBV));
            if (const SerramentoCenedPiu* m = s.componenti.Serramento(chiave); m && m->numStrBVSottoF > 0)
                opachi.insert(QStringLiteral("M%1").arg(m->numStrBVSottoF));
        } else if (r.tipo != QStringLiteral("Z")) {
            opachi.insert(chiave);
        }
    }
    // Built from sets, so each code appears once, in no set order.
    u.codiciOpachi = QStringList(opachi.begin(), opachi.end());
    u.codiciTrasparenti = QStringList(trasparenti.begin(), trasparenti.end());
    s.unita.insert(z.idZonaBV, std::move(u));
}

// ---- Plant -------------------------------------------------------------------------------

void CaricaImpiantoCnd(db::Database& lavoro, const risultati::LavoroCalcolato& calcolato, StatoCenedPiu& s, long numero) {
    // Each plant number is loaded once, even when it is listed among both the centrals and the
    // systems.
    if (s.impianti.contains(numero)) return;
    // A negative number reads the plant row, AccTamb and thermal power of entry 0, while the
    // generator tables and COPm use the number itself: -3 reads Caldaia WHERE ID_ZONA=-3.
    const long z = numero < 0 ? 0 : numero;
    ImpiantoCenedPiu p;
    const QVariantList chiave{IdCnd(z)};
    // The plant row of the computed job, every field as stored.
    if (const risultati::RigaRendimenti* r = calcolato.Rendimenti(z))
        for (const QString& c : r->Campi()) p.rendimenti.Imposta(c, r->Valore(c));
    const QVariantList chiaveGen{IdCnd(numero)};
    p.caldaia = PrimaRigaCnd(lavoro, db::Istruzione(QStringLiteral("SELECT * FROM Caldaia WHERE ID_ZONA=?"), chiaveGen));
    p.ariaCalda = PrimaRigaCnd(lavoro, db::Istruzione(QStringLiteral("SELECT * FROM Aria_Calda WHERE ID_ZONA=?"), chiaveGen));
    p.pompaCalore = PrimaRigaCnd(lavoro, db::Istruzione(QStringLiteral("SELECT * FROM Pompa_Calore WHERE ID_ZONA=?"), chiaveGen));
    // The storage's room temperatures of the plant's own row, the heat pump's COP of the generator.
    const auto mensili = [&](const QString& campo, long id, std::array<std::optional<double>, 12>& valori) {
        const QList<QVariantList> mesi = db::LeggiRighe(
            db::Istruzione(QStringLiteral("SELECT ") + campo + QStringLiteral(" FROM Ris_Zone_CCR WHERE ID_ZONA=? ORDER BY MESE"),
                           {IdCnd(id)}),
            lavoro);
        // LeggiRighe gives one field whose rows are the months in order; at most 12 are kept.
        const qsizetype n = mesi.isEmpty() ? 0 : mesi[0].size();
        for (qsizetype i = 0; i < n && i < 12; ++i) valori[static_cast<size_t>(i)] = db::NumeroNoto(mesi[0][i]);
    };
    mensili(QStringLiteral("AccTamb"), z, p.accTamb);
    mensili(QStringLiteral("COPm"), numero, p.copm);
    if (z == 0) {
        const QList<QVariantList> q = db::LeggiRighe(QStringLiteral("SELECT Qd_Edificio, Qv_Edificio FROM Dati_Edificio"), lavoro, 1);
        if (q.size() == 2 && !q[0].isEmpty()) {
            const std::optional<double> qd = db::NumeroNoto(q[0][0]), qv = db::NumeroNoto(q[1][0]);
            // The building's power is Qd plus Qv, and only when both are known.
            if (qd && qv) p.potenzaTermica = *qd + *qv;
        }
    } else {
        p.potenzaTermica = db::NumeroNoto(
            db::LeggiValore(lavoro, db::Istruzione(QStringLiteral("SELECT Qg FROM Zone WHERE ID_ZONA=?"), chiave)));
    }
    s.impianti.insert(numero, std::move(p));
}

// "C12" gives 12. Text whose tail is not an integer gives 0, because QString::toLong returns 0 on
// failure.
long NumeroImpiantoCnd(const QString& id) { return id.mid(1).toLong(); }

} // namespace

// The components come first because the units and windows refer to them. IdentificativiCenedPiu
// runs only after every unit is loaded, and the plant is skipped for an envelope-only export.
void CaricaSezioniCenedPiu(db::Database& lavoro, db::Database* clima, StatoCenedPiu& s, LetturaArchivioComponenti* archivio,
                           const risultati::LavoroCalcolato& calcolato) {
    CaricaComponentiCnd(lavoro, clima, s);
    // EdPubblico is written as "1" or "0", and every unit receives the same value.
    const QString pubblico =
        db::SiNoCampo(db::LeggiValore(lavoro, QStringLiteral("SELECT EdPubblico FROM Calcoli"))) ? QStringLiteral("1")
                                                                                                  : QStringLiteral("0");
    const std::optional<double> altezzaEdificio =
        db::NumeroNoto(db::LeggiValore(lavoro, QStringLiteral("SELECT AltzMedia FROM Dati_Edificio")));
    // The building height is read once here and passed to every unit.
    for (const ZonaCenedPiu& z : s.zone) CaricaUnitaCnd(lavoro, s, z, pubblico, altezzaEdificio, archivio);

    IdentificativiCenedPiu(s);
    if (s.soloInvolucro) return;
    s.distrRiscSempl = db::InteroNoto(db::LeggiValore(lavoro, QStringLiteral("SELECT DistrRiscSempl FROM Calcoli"))).value_or(0);
    s.raccAcsUtile = db::InteroNoto(db::LeggiValore(lavoro, QStringLiteral("SELECT RaccAcsUtile FROM Calcoli"))).value_or(0);
    s.qhIdealEdificio = SommaQhIdealNota(0, calcolato);  // missing while a month lacks it
    // Centrals are loaded before systems; a number already loaded is skipped by CaricaImpiantoCnd.
    for (const QString& id : s.centrali) CaricaImpiantoCnd(lavoro, calcolato, s, NumeroImpiantoCnd(id));
    for (const QString& id : s.sistemi) CaricaImpiantoCnd(lavoro, calcolato, s, NumeroImpiantoCnd(id));
}

} // namespace bv::esporta
