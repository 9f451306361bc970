#include "platform/controls/Elenchi.h"

#include "platform/controls/ListaImmagini.h"
#include "platform/controls/RuoliCella.h"
#include "platform/core/ErroreRun.h"
#include "platform/db/Db.h"

#include <QKeySequence>

namespace bv::ctrl {

namespace {

// Counts the "?" markers of a condition outside quoted texts and names.
int ContaMarcatori(const QString& testo)
{
    int n = 0;
    QChar quota;
    for (const QChar ch : testo) {
        if (!quota.isNull()) {
            if (ch == quota)
                quota = QChar();
            continue;
        }
        if (ch == QLatin1Char('\'') || ch == QLatin1Char('"'))
            quota = ch;
        else if (ch == QLatin1Char('?'))
            ++n;
    }
    return n;
}

bool TipoNumerico(db::TipoDao tipo)
{
    switch (tipo) {
    case db::dbByte:
    case db::dbInteger:
    case db::dbLong:
    case db::dbCurrency:
    case db::dbSingle:
    case db::dbDouble:
        return true;
    default:
        return false;
    }
}

// One column per field of the recordset, for a list or grid without a layout.
QList<Colonna> ColonneDaCampi(const db::Recordset& rs, int larghezzaCarattere = 8)
{
    QList<Colonna> colonne;
    for (const db::CampoInfo& c : rs.Campi()) {
        Colonna col;
        col.chiave = c.nome;
        col.campo = c.nome;
        col.titolo = c.nome;
        col.tipo = TipoNumerico(c.tipo) ? QStringLiteral("N") : QStringLiteral("T");
        col.larghezza = (TipoNumerico(c.tipo) ? 8 : 30) * larghezzaCarattere;
        colonne << col;
    }
    return colonne;
}

void ApriOFallisci(db::Recordset& rs, const db::Istruzione& sql, db::Database* conn)
{
    if (!conn || !conn->Aperto())
        throw ErroreRun(91, QStringLiteral("Variabile oggetto o variabile del blocco With non impostata"));
    db::ApriRecordset(rs, sql, *conn, db::dbOpenForwardOnly);
    if (rs.Stato() == db::StatoFallito)
        throw ErroreRun(err::ErroreDatabase, rs.Errore());
}

QVariantList PrimiCampi(const db::Recordset& rs, int numeroChiavi)
{
    QVariantList valori;
    const int n = std::min(std::max(numeroChiavi, 1), rs.ContaCampi());
    for (int i = 0; i < n; ++i)
        valori << rs.Valore(i);
    return valori;
}

} // namespace

// ---- Layouts ----

bool ImpostaColonne(Lista& lista, const QString& layout, db::Database& config, int larghezzaCarattere, int)
{
    const QList<Colonna> colonne = LeggiLayout(layout, config, larghezzaCarattere);
    lista.ImpostaColonne(colonne);
    return !colonne.isEmpty();
}

bool ImpostaColonneGriglia(Griglia& griglia, const QString& layout, db::Database& config, int larghezzaCarattere, int)
{
    const QList<Colonna> colonne = LeggiLayout(layout, config, larghezzaCarattere);
    griglia.ImpostaColonne(colonne);
    return !colonne.isEmpty();
}

int AggiungiColonnaGriglia(Griglia& griglia, const QString& chiave, const QString& titolo, int larghezza,
                           const QString& tipo, const QString& formato, bool visibile)
{
    Colonna c;
    c.chiave = chiave;
    c.campo = chiave;
    c.titolo = titolo;
    c.larghezza = visibile ? larghezza : 0;
    c.visibile = visibile;
    c.tipo = tipo.trimmed().toUpper() == QLatin1String("N") ? QStringLiteral("N") : QStringLiteral("T");
    c.formato = formato;
    return griglia.AggiungiColonna(c);
}

// ---- Queries of the nodes ----

db::Istruzione SqlFiltroNodo(const QString& qualificatore, const QString& nodo, const QString& oggetto,
                             db::Database& config, const QString& separatore)
{
    if (qualificatore.isEmpty())
        return {};
    db::EsitoLettura esito;
    const QVariant filtro = db::LeggiValore(
        config,
        db::Istruzione(QStringLiteral("SELECT Filter FROM NodeFilter WHERE Node = ? "
                                      "AND (Parent = ? OR Parent IS NULL OR Parent = '') "
                                      "ORDER BY CASE WHEN Parent = ? THEN 0 ELSE 1 END LIMIT 1"),
                       {nodo, oggetto, oggetto}),
        &esito);
    if (esito.stato == db::LetturaFallita)
        throw ErroreRun(err::ErroreDatabase, esito.errore);
    const QString condizione = db::NonNullo(filtro, false).toString().trimmed();
    if (condizione.isEmpty())
        return {};
    const QStringList valori = ValoriQualificatore(qualificatore, separatore);
    const int marcatori = ContaMarcatori(condizione);
    if (valori.size() < marcatori)
        return db::Istruzione(QStringLiteral(" WHERE (0 = 1)"));
    QVariantList legati;
    for (qsizetype i = valori.size() - marcatori; i < valori.size(); ++i)
        legati << valori.at(i);
    return db::Istruzione(QStringLiteral(" WHERE (") + condizione + QLatin1Char(')'), legati);
}

DatiListaNodo LeggiDatiListaNodo(db::Database& config, const QString& nodo, const QString& qualificatore,
                                 const QString& chiaveGenitore, const QString& separatorePrefisso)
{
    DatiListaNodo d;
    db::EsitoLettura esito;
    const QVariant figlio = db::LeggiValore(
        config,
        db::Istruzione(QStringLiteral("SELECT Tree.Node FROM Tree JOIN Node ON Node.Node = Tree.Node "
                                      "WHERE Tree.Parent = ? AND Node.Type = 1 ORDER BY Tree.Node LIMIT 1"),
                       {nodo}),
        &esito);
    if (esito.stato == db::LetturaFallita)
        throw ErroreRun(err::ErroreDatabase, esito.errore);

    db::Recordset rs;
    db::ApriRecordset(rs,
                      db::Istruzione(QStringLiteral("SELECT Node.ObjType, Node.ObjName, Node.ObjIcon, Grid.Grid, "
                                                    "Grid.Source, Grid.\"Order\", Grid.Connect, Grid.GridKeys "
                                                    "FROM Node LEFT JOIN Grid ON Node.ObjName = Grid.Grid "
                                                    "WHERE Node.Node = ?"),
                                     {nodo}),
                      config);
    if (rs.Stato() == db::StatoFallito)
        throw ErroreRun(err::ErroreDatabase, rs.Errore());
    if (rs.Eof())
        return d;
    d.trovato = true;
    d.tipo = db::NonNullo(rs.Valore(0), false).toString();
    d.layout = db::NonNullo(rs.Valore(1), false).toString();
    d.icona = db::NonNullo(rs.Valore(2), false).toString();
    d.grigliaTrovata = !rs.Valore(3).isNull();
    const QString source = db::NonNullo(rs.Valore(4), false).toString().trimmed();
    const QString ordine = db::NonNullo(rs.Valore(5), false).toString().trimmed();
    d.ordine = ordine.isEmpty() ? QString() : QStringLiteral(" ORDER BY ") + ordine;
    d.connessione = rs.Valore(6);
    d.numeroChiavi = db::NonNullo(rs.Valore(7), true).toInt();
    rs.Chiudi();

    d.nodoRiga = figlio.isNull() || figlio.toString().isEmpty() ? nodo : figlio.toString();
    d.prefisso = d.nodoRiga + separatorePrefisso;
    if (!qualificatore.isEmpty())
        d.prefisso += qualificatore + separatorePrefisso;
    if (d.grigliaTrovata) {
        d.sql = db::Istruzione(SqlCampiGriglia(d.layout, config) + source);
        const db::Istruzione filtro = SqlFiltroNodo(qualificatore, nodo, PrimaParte(chiaveGenitore, SeparatoreChiavi),
                                                    config, SeparatoreLivelli);
        d.sql.Aggiungi(filtro.Sql(), filtro.Valori());
    }
    return d;
}

db::Istruzione ConOrdine(const db::Istruzione& sql, const QString& ordine)
{
    db::Istruzione r = sql;
    r.Aggiungi(ordine);
    return r;
}

// ---- Filling ----

int RiempiGriglia(Griglia& griglia, const db::Istruzione& sql, db::Database* conn, const QString& icona,
                  const ListaImmagini* immagini, int numeroChiavi, const QString& separatore)
{
    griglia.Svuota();
    if (immagini)
        griglia.ImpostaImmagini(immagini);
    db::Recordset rs;
    ApriOFallisci(rs, sql, conn);
    if (griglia.ContaColonne() == 0)
        griglia.ImpostaColonne(ColonneDaCampi(rs));
    QList<int> campi;
    for (int c = 0; c < griglia.ContaColonne(); ++c)
        campi << rs.IndiceCampo(griglia.InfoColonna(c).chiave);
    int righe = 0;
    const AggiornamentiSospesi sospesi(&griglia);
    while (!rs.Eof()) {
        const int r = griglia.AggiungiRiga();
        for (int c = 0; c < griglia.ContaColonne(); ++c) {
            Cella cella = griglia.CellaRC(r, c);
            cella.ImpostaValore(campi.at(c) >= 0 ? rs.Valore(campi.at(c)) : QVariant());
        }
        const QVariantList chiavi = PrimiCampi(rs, numeroChiavi);
        griglia.ImpostaChiaviRecord(r, chiavi);
        griglia.ImpostaChiaveRiga(r, ChiaveRecord(chiavi, separatore));
        if (!icona.isEmpty() && griglia.ContaColonne() > 0)
            griglia.CellaRC(r, 0).ImpostaIcona(icona);
        ++righe;
        rs.MoveNext();
    }
    return righe;
}

// ---- Selection and values ----

int ContaSelezionati(const Lista& lista) { return static_cast<int>(lista.RigheSelezionate().size()); }

QVariantList ChiaviSelezionate(const Lista& lista, int& conteggio, int parte, const QString& separatore)
{
    QVariantList chiavi;
    for (int r : lista.RigheSelezionate()) {
        const QVariantList record = lista.ChiaviRecord(r);
        if (!record.isEmpty()) {
            if (parte >= 0 && parte < record.size())
                chiavi << record.at(parte);
            continue;
        }
        const QStringList parti = lista.Chiave(r).split(separatore);
        if (parte >= 0 && parte < parti.size())
            chiavi << DecodificaCampoChiave(parti.at(parte));
    }
    conteggio = static_cast<int>(chiavi.size());
    return chiavi;
}

QVariant ValoreColonna(const QString& chiaveColonna, const Lista& lista, int riga)
{
    if (riga < 0)
        riga = lista.ElementoSelezionato();
    const int colonna = lista.IndiceColonna(chiaveColonna);
    if (riga < 0 || riga >= lista.ContaElementi() || colonna < 0)
        return {};
    return lista.Valore(riga, colonna);
}

void OrdinaLista(Lista& lista, int colonna)
{
    Qt::SortOrder ordine = Qt::AscendingOrder;
    if (lista.ColonnaOrdinamento() == colonna && lista.OrdineCorrente() == Qt::AscendingOrder)
        ordine = Qt::DescendingOrder;
    lista.Ordina(colonna, ordine);
}

int ContaSelezionatiGriglia(const Griglia& griglia) { return static_cast<int>(griglia.RigheSelezionate().size()); }

QVariantList ChiaviSelezionateGriglia(const Griglia& griglia, int& conteggio, int parte, const QString& separatore)
{
    QVariantList chiavi;
    for (int r : griglia.RigheSelezionate()) {
        const QVariantList record = griglia.ChiaviRecord(r);
        if (!record.isEmpty()) {
            if (parte >= 0 && parte < record.size())
                chiavi << record.at(parte);
            continue;
        }
        const QStringList parti = griglia.ChiaveRiga(r).split(separatore);
        if (parte >= 0 && parte < parti.size() && !parti.at(parte).isEmpty())
            chiavi << DecodificaCampoChiave(parti.at(parte));
    }
    conteggio = static_cast<int>(chiavi.size());
    return chiavi;
}

Cella CellaGriglia(Griglia& griglia, const QString& chiaveColonna, int riga)
{
    return griglia.CellaChiave(chiaveColonna, riga);
}

Cella CellaGrigliaRC(Griglia& griglia, int riga, int colonna) { return griglia.CellaRC(riga, colonna); }

QString PadreNodo(db::Database& config, const QString& nodo) {
    return db::LeggiValore(config, db::Istruzione(QStringLiteral("SELECT Parent FROM Tree WHERE Node = ? ORDER BY Parent"), {nodo}))
        .toString();
}

NodoNavigazione LeggiNodoNavigazione(db::Database& config, const QString& nodo) {
    NodoNavigazione n;
    const QList<QVariantList> righe = db::LeggiRighe(
        db::Istruzione(QStringLiteral("SELECT ObjType, ObjName, Caption, GridType FROM Node WHERE Node.Node = ?"), {nodo}), config, 1);
    if (righe.size() < 4 || righe.at(0).isEmpty()) return n;
    n.trovato = true;
    n.tipo = righe.at(0).at(0).toString();
    n.oggetto = righe.at(1).at(0);
    n.caption = righe.at(2).at(0).toString();
    n.vista = righe.at(3).at(0).toString();
    return n;
}

QList<FiglioNodo> FigliNodo(db::Database& config, const QString& nodo) {
    QList<FiglioNodo> figli;
    const QList<QVariantList> righe =
        db::LeggiRighe(db::Istruzione(QStringLiteral("SELECT Node.Node, Node.Caption, Node.ObjIcon, Node.UserLevel FROM Tree, Node "
                                                     "WHERE Node.Node = Tree.Node AND Tree.Parent = ? ORDER BY Node.Node"),
                                      {nodo}),
                       config);
    if (righe.size() < 4) return figli;
    for (qsizetype r = 0; r < righe.at(0).size(); ++r)
        figli.append({righe[0][r].toString(), righe[1][r].toString(), righe[2][r].toString(), righe[3][r]});
    return figli;
}

QList<ComandoFunzione> ComandiFunzioneNodo(db::Database& config, const QString& nodo) {
    QList<ComandoFunzione> comandi;
    const QList<QVariantList> righe = db::LeggiRighe(
        db::Istruzione(QStringLiteral("SELECT Cmd, Caption, Enable, Icon, \"Default\", UserLevel, BarData FROM NodeCmd "
                                      "WHERE NodeCmd.Node = ? AND NodeCmd.Visible = 1 ORDER BY NodeCmd.\"Order\""),
                       {nodo}),
        config, 20);
    if (righe.size() < 7) return comandi;
    for (qsizetype r = 0; r < righe.at(0).size(); ++r)
        comandi.append({righe[0][r].toString(), righe[1][r].toString(), righe[2][r].toInt(), righe[3][r].toString(),
                        righe[4][r].toInt() == 1, righe[5][r], righe[6][r]});
    return comandi;
}

QString VoceConTasto(const QString& caption, int tasto) {
    return caption + QLatin1Char('\t') + QKeySequence(tasto).toString(QKeySequence::NativeText);
}

} // namespace bv::ctrl
