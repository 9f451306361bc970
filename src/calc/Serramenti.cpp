#include "calc/Serramenti.h"

#include "platform/db/Campo.h"
#include "platform/db/Db.h"

#include <QSet>

namespace bv::calc {

namespace {

using db::Istruzione;

QVariant NumeroSerramenti(const std::optional<double>& v) { return db::ValoreCampo(v); }

// Counts the rows of a statement with one value.
int ContaSerramenti(db::Database& lavoro, const QString& sql, long chiave) {
    return static_cast<int>(db::LeggiNumero(lavoro, Istruzione(sql, {static_cast<qlonglong>(chiave)})));
}

} // namespace

const QStringList& ConfiniFinestra() {
    static const QStringList c{QStringLiteral("T"), QStringLiteral("U"), QStringLiteral("A"), QStringLiteral("E"), QStringLiteral("N")};
    return c;
}

QString DescrizioneConfineFinestra(const QString& codice) {
    if (codice == QLatin1String("T")) return QStringLiteral("Verso esterno");
    if (codice == QLatin1String("U")) return QStringLiteral("Verso locale non riscaldato");
    if (codice == QLatin1String("A")) return QStringLiteral("Verso locale riscaldato da altro impianto");
    if (codice == QLatin1String("E")) return QStringLiteral("Verso esterno (partizione a temperatura esterna)");
    if (codice == QLatin1String("N")) return QStringLiteral("Verso altro ambiente interno");
    return {};
}

std::vector<DatiFinestra> LeggiFinestre(db::Database& lavoro, QString* errore) {
    db::EsitoLettura esito;
    const QList<QVariantList> r = db::LeggiRighe(
        Istruzione(QStringLiteral("SELECT Fin, Descrizione, Tp, Tout, ChkEsiste, H_T, L_T, R_schermi, ore_schermi, F_Tende"
                                  " FROM Finestre ORDER BY Fin")),
        lavoro, 0, &esito);
    if (errore) *errore = esito.riuscita() ? QString() : esito.errore;
    std::vector<DatiFinestra> finestre;
    for (qsizetype i = 0; !r.isEmpty() && i < r[0].size(); ++i) {
        DatiFinestra f;
        f.fin = static_cast<long>(db::NumeroNoto(r[0][i]).value_or(0));
        f.descrizione = db::TestoCampo(r[1][i]);
        f.confine = db::TestoCampo(r[2][i]).trimmed().toUpper();
        f.tout = db::NumeroNoto(r[3][i]);
        f.esistente = db::SiNoCampo(r[4][i]);
        f.altezza = db::NumeroNoto(r[5][i]);
        f.larghezza = db::NumeroNoto(r[6][i]);
        f.rSchermi = db::NumeroNoto(r[7][i]);
        f.oreSchermi = db::NumeroNoto(r[8][i]);
        f.fTende = db::NumeroNoto(r[9][i]);
        for (const TelaioFinestra& t : LeggiTelaiFinestra(lavoro, f.fin)) {
            DatiTelaio d;
            d.telaio = t;
            d.g = db::NumeroNoto(db::LeggiValore(
                lavoro, Istruzione(QStringLiteral("SELECT F_Trasm FROM Telai WHERE Fin=? AND Nr_Telaio=?"),
                                   {static_cast<qlonglong>(f.fin), t.Nr_Telaio})));
            f.telai.push_back(d);
        }
        finestre.push_back(f);
    }
    return finestre;
}

const std::vector<CampoNumeroTelaio>& CampiTelaio() {
    static const std::vector<CampoNumeroTelaio> campi{
        {"Hi_C", &TelaioFinestra::Hi_C}, {"He_C", &TelaioFinestra::He_C},   {"Hi_P", &TelaioFinestra::Hi_P},
        {"He_P", &TelaioFinestra::He_P}, {"U_T", &TelaioFinestra::U_T},
        {"Ag", &TelaioFinestra::Ag},     {"Af", &TelaioFinestra::Af},       {"Lg", &TelaioFinestra::Lg},
        {"Kv", &TelaioFinestra::Kv},     {"S_V1", &TelaioFinestra::S_V1},   {"S_V2", &TelaioFinestra::S_V2},
        {"S_V3", &TelaioFinestra::S_V3}, {"R_12", &TelaioFinestra::R_12},   {"R_23", &TelaioFinestra::R_23},
        {"K_D12", &TelaioFinestra::K_D12}, {"K_D23", &TelaioFinestra::K_D23}, {"R_interc", &TelaioFinestra::R_interc}};
    return campi;
}

std::vector<DatiModulo> LeggiModuli(db::Database& lavoro, QString* errore) {
    db::EsitoLettura esito;
    const QList<QVariantList> r = db::LeggiRighe(
        Istruzione(QStringLiteral("SELECT Win, Fin, H_Muro, Muro, H_cass, P_cass, Cass FROM Moduli ORDER BY Win")), lavoro, 0, &esito);
    if (errore) *errore = esito.riuscita() ? QString() : esito.errore;
    std::vector<DatiModulo> moduli;
    for (qsizetype i = 0; !r.isEmpty() && i < r[0].size(); ++i) {
        DatiModulo m;
        m.win = static_cast<long>(db::NumeroNoto(r[0][i]).value_or(0));
        m.fin = static_cast<long>(db::NumeroNoto(r[1][i]).value_or(0));
        m.hMuro = db::NumeroNoto(r[2][i]);
        m.muro = static_cast<long>(db::NumeroNoto(r[3][i]).value_or(0));
        m.hCass = db::NumeroNoto(r[4][i]);
        m.pCass = db::NumeroNoto(r[5][i]);
        m.cass = static_cast<long>(db::NumeroNoto(r[6][i]).value_or(0));
        moduli.push_back(m);
    }
    return moduli;
}

TrasmittanzaFinestra TrasmittanzaDi(const DatiFinestra& finestra) {
    std::vector<TelaioFinestra> telai;
    for (const DatiTelaio& t : finestra.telai) telai.push_back(t.telaio);
    return TrasmittanzaTelai(telai);
}

TrasmittanzaFinestra TrasmittanzaTelai(const std::vector<TelaioFinestra>& telai) {
    TrasmittanzaFinestra u;
    u.uw = Fin_Uw(telai, u.ug, u.vetri);
    return u;
}

QString UsoFinestra(db::Database& lavoro, long fin) {
    const int locali = ContaSerramenti(lavoro, QStringLiteral("SELECT COUNT(*) FROM Prospetti_Locali WHERE TIPO_ELEMENTO='F' AND ID_ELEMENTO=?"), fin);
    const int nonRisc = ContaSerramenti(lavoro, QStringLiteral("SELECT COUNT(*) FROM Prosp_Loc_NR WHERE TIPO_ELEMENTO='F' AND ID_ELEMENTO=?"), fin);
    const int prospetti = ContaSerramenti(lavoro, QStringLiteral("SELECT COUNT(*) FROM Prospetti WHERE TIPO_ELEMENTO='F' AND ID_ELEMENTO=?"), fin);
    const int moduli = ContaSerramenti(lavoro, QStringLiteral("SELECT COUNT(*) FROM Moduli WHERE Fin=?"), fin);
    if (locali + nonRisc + prospetti + moduli == 0) return {};
    return QStringLiteral("Attenzione!\r\nLa finestra ") + QString::number(fin) + QStringLiteral(" è inserita :\r\n") +
           QString::number(locali) + QStringLiteral(" volte in Locali\r\n") + QString::number(nonRisc) +
           QStringLiteral(" volte in Locali non riscaldati\r\n") + QString::number(prospetti) + QStringLiteral(" volte in Prospetti Edificio\r\n") +
           QString::number(moduli) + QStringLiteral(" volte in Moduli\r\n\r\nLa finestra non può essere eliminata.");
}

QString UsoModulo(db::Database& lavoro, long win) {
    const int locali = ContaSerramenti(lavoro, QStringLiteral("SELECT COUNT(*) FROM Prospetti_Locali WHERE TIPO_ELEMENTO='W' AND ID_ELEMENTO=?"), win);
    const int prospetti = ContaSerramenti(lavoro, QStringLiteral("SELECT COUNT(*) FROM Prospetti WHERE TIPO_ELEMENTO='W' AND ID_ELEMENTO=?"), win);
    if (locali + prospetti == 0) return {};
    return QStringLiteral("Attenzione!\r\nIl modulo ") + QString::number(win) + QStringLiteral(" è inserito :\r\n") + QString::number(locali) +
           QStringLiteral(" volte in Locali\r\n") + QString::number(prospetti) +
           QStringLiteral(" volte in Prospetti Edificio\r\n\r\nIl modulo non può essere eliminato.");
}

QString ControllaSerramenti(const std::vector<DatiFinestra>& finestre, const std::vector<DatiModulo>& moduli) {
    QSet<long> numeri;
    for (const DatiFinestra& f : finestre) {
        const QString nome = QStringLiteral("Finestra ") + QString::number(f.fin) + QStringLiteral(": ");
        numeri.insert(f.fin);
        if (!ConfiniFinestra().contains(f.confine)) return nome + QStringLiteral("confine non valido.");
        if ((f.confine == QLatin1String("U") || f.confine == QLatin1String("A") || f.confine == QLatin1String("E")) && !f.tout)
            return nome + QStringLiteral("manca la temperatura oltre il serramento.");
        if (f.oreSchermi && (*f.oreSchermi < 0 || *f.oreSchermi > 24))
            return nome + QStringLiteral("le ore di chiusura devono essere tra 0 e 24.");
        if (f.fTende && (*f.fTende < 0 || *f.fTende > 1)) return nome + QStringLiteral("il fattore dei tendaggi deve essere tra 0 e 1.");
        if (f.telai.size() > 2) return nome + QStringLiteral("al massimo due telai (finestra doppia).");
        for (size_t i = 0; i < f.telai.size(); ++i) {
            const TelaioFinestra& t = f.telai[i].telaio;
            const QString telaio = nome + QStringLiteral("telaio ") + QString::number(i + 1) + QStringLiteral(": ");
            for (const CampoNumeroTelaio& c : CampiTelaio())
                if (t.*c.membro < 0) return telaio + QStringLiteral("i valori non possono essere negativi.");
            if (f.telai[i].g && (*f.telai[i].g < 0 || *f.telai[i].g > 1))
                return telaio + QStringLiteral("il fattore solare g deve essere tra 0 e 1.");
            if (t.S_V1 <= 0) return telaio + QStringLiteral("manca lo spessore del primo vetro.");
            if (t.S_V3 > 0 && t.S_V2 <= 0) return telaio + QStringLiteral("il terzo vetro richiede il secondo.");
        }
    }
    QSet<long> moduliVisti;
    for (const DatiModulo& m : moduli) {
        const QString nome = QStringLiteral("Modulo ") + QString::number(m.win) + QStringLiteral(": ");
        if (moduliVisti.contains(m.win)) return nome + QStringLiteral("numero usato da più moduli.");
        moduliVisti.insert(m.win);
        if (!numeri.contains(m.fin)) return nome + QStringLiteral("scegliere la finestra.");
        for (const auto& v : {m.hMuro, m.hCass, m.pCass})
            if (v && *v < 0) return nome + QStringLiteral("le misure non possono essere negative.");
        if (m.hMuro.value_or(0) > 0 && m.muro == 0) return nome + QStringLiteral("scegliere la struttura della parete.");
        if ((m.hCass.value_or(0) > 0 || m.pCass.value_or(0) > 0) && m.cass == 0)
            return nome + QStringLiteral("scegliere la struttura del cassonetto.");
    }
    return {};
}

QString SalvaSerramenti(db::Database& lavoro, std::vector<DatiFinestra>& finestre, const QList<long>& finestreEliminate,
                        std::vector<DatiModulo>& moduli, const QList<long>& moduliEliminati) {
    if (const QString e = ControllaSerramenti(finestre, moduli); !e.isEmpty()) return e;
    db::Transazione t(lavoro);
    if (!t.Attiva()) return QStringLiteral("Impossibile salvare i serramenti.\r\n") + t.Errore();
    QString errore;
    const auto esegui = [&](const Istruzione& sql, const QString& messaggio, int righe = 0) {
        const QString e = db::EseguiComando(lavoro, sql, righe);
        if (!e.isEmpty()) errore = messaggio + QStringLiteral("\r\n") + e;
        return e.isEmpty();
    };
    for (const long win : moduliEliminati)
        if (!esegui(Istruzione(QStringLiteral("DELETE FROM Moduli WHERE Win=?"), {static_cast<qlonglong>(win)}),
                    QStringLiteral("Errore eliminazione modulo.")))
            return errore;
    for (const long fin : finestreEliminate)
        for (const char* tabella : {"Telai", "Finestre"})
            if (!esegui(Istruzione(QStringLiteral("DELETE FROM ") + QLatin1String(tabella) + QStringLiteral(" WHERE Fin=?"),
                                   {static_cast<qlonglong>(fin)}),
                        QStringLiteral("Errore eliminazione finestra.")))
                return errore;
    for (DatiFinestra& f : finestre) {
        const QString msg = QStringLiteral("Errore scrittura finestra ") + QString::number(f.fin) + QLatin1Char('.');
        const qlonglong fin = f.fin;
        const TrasmittanzaFinestra u = TrasmittanzaDi(f);
        db::CostruttoreSql b;
        b.CampoSql(QStringLiteral("Descrizione"), f.descrizione.trimmed(), db::vbString, true);
        b.CampoSql(QStringLiteral("Tp"), f.confine, db::vbString);
        b.CampoSql(QStringLiteral("Tout"), NumeroSerramenti(f.tout), db::vbSingle);
        b.CampoSql(QStringLiteral("ChkEsiste"), f.esistente ? 1 : 0, db::vbInteger);
        b.CampoSql(QStringLiteral("H_T"), NumeroSerramenti(f.altezza), db::vbSingle);
        b.CampoSql(QStringLiteral("L_T"), NumeroSerramenti(f.larghezza), db::vbSingle);
        b.CampoSql(QStringLiteral("R_schermi"), NumeroSerramenti(f.rSchermi), db::vbSingle);
        b.CampoSql(QStringLiteral("ore_schermi"), NumeroSerramenti(f.oreSchermi), db::vbInteger);
        b.CampoSql(QStringLiteral("F_Tende"), NumeroSerramenti(f.fTende), db::vbSingle);
        b.CampoSql(QStringLiteral("U_W_senzaPT"), db::ValoreCampo(u.uw), db::vbSingle);
        b.CampoSql(QStringLiteral("U_G"), db::ValoreCampo(u.ug), db::vbSingle);
        // The default surface follows the height and width; a job's own value is kept while
        // they are not both given.
        if (const std::optional<double> s = SuperficieFinestra(f.altezza, f.larghezza)) b.CampoSql(QStringLiteral("S_Def"), *s, db::vbSingle);
        if (f.nuova) {
            b.CampoSql(QStringLiteral("Fin"), fin, db::vbLong);
            if (!esegui(b.SqlInserimento(lavoro, QStringLiteral("Finestre")), msg, 1)) return errore;
        } else if (!esegui(b.SqlAggiornamento(lavoro, QStringLiteral("Finestre")).Aggiungi(QStringLiteral(" WHERE Fin=?"), {fin}), msg, 1)) {
            return errore;
        }
        if (!esegui(Istruzione(QStringLiteral("DELETE FROM Telai WHERE Fin=?"), {fin}), msg)) return errore;
        int numero = 0;
        for (const DatiTelaio& d : f.telai) {
            const TelaioFinestra& tt = d.telaio;
            b.CampoSql(QStringLiteral("Fin"), fin, db::vbLong, true);
            b.CampoSql(QStringLiteral("Nr_Telaio"), ++numero, db::vbInteger);
            for (const CampoNumeroTelaio& c : CampiTelaio()) {
                const QString campo = QString::fromLatin1(c.colonna);
                b.CampoSql(campo, tt.nulli.contains(campo) ? QVariant() : QVariant(tt.*c.membro), db::vbSingle);
            }
            b.CampoSql(QStringLiteral("U_TconRL"), tt.U_TconRL, db::vbSingle);
            b.CampoSql(QStringLiteral("F_Trasm"), NumeroSerramenti(d.g), db::vbSingle);
            if (!esegui(b.SqlInserimento(lavoro, QStringLiteral("Telai")), msg, 1)) return errore;
        }
        f.nuova = false;
    }
    for (DatiModulo& m : moduli) {
        const QString msg = QStringLiteral("Errore scrittura modulo ") + QString::number(m.win) + QLatin1Char('.');
        db::CostruttoreSql b;
        b.CampoSql(QStringLiteral("Fin"), static_cast<qlonglong>(m.fin), db::vbLong, true);
        b.CampoSql(QStringLiteral("H_Muro"), NumeroSerramenti(m.hMuro), db::vbSingle);
        b.CampoSql(QStringLiteral("Muro"), static_cast<qlonglong>(m.muro), db::vbLong);
        b.CampoSql(QStringLiteral("H_cass"), NumeroSerramenti(m.hCass), db::vbSingle);
        b.CampoSql(QStringLiteral("P_cass"), NumeroSerramenti(m.pCass), db::vbSingle);
        b.CampoSql(QStringLiteral("Cass"), static_cast<qlonglong>(m.cass), db::vbLong);
        if (m.nuovo) {
            b.CampoSql(QStringLiteral("Win"), static_cast<qlonglong>(m.win), db::vbLong);
            if (!esegui(b.SqlInserimento(lavoro, QStringLiteral("Moduli")), msg, 1)) return errore;
        } else if (!esegui(b.SqlAggiornamento(lavoro, QStringLiteral("Moduli")).Aggiungi(QStringLiteral(" WHERE Win=?"), {static_cast<qlonglong>(m.win)}),
                           msg, 1)) {
            return errore;
        }
        m.nuovo = false;
    }
    if (const QString e = t.Conferma(); !e.isEmpty()) return QStringLiteral("Impossibile salvare i serramenti.\r\n") + e;
    return {};
}

} // namespace bv::calc
