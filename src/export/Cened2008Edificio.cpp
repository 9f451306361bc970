#include "export/Cened2008Sezioni.h"

#include "export/Cened2008Testo.h"
#include "verify/RegoleLombardia.h"

namespace bv::cened2008 {

QString Avviso::Testo() const {
    return dove + QStringLiteral(", ") + elemento + QStringLiteral(": ") + motivo;
}

CategoriaCened CategoriaUso(const QString& categoria) {
    QString t = categoria.trimmed();
    const qsizetype trattino = t.indexOf(QStringLiteral(" - "));
    if (trattino >= 0) t = t.left(trattino);
    struct Riga {
        const char* testi[3];
        int id;
        const char* codice;
        const char* descrizione;
    };
    static const Riga tabella[] = {
        {{"E.1 (1)", "E.1 (2)", nullptr}, 1, "E.1(1,2)", "Edifici residenziali"},
        {{"E.1 (1)*", nullptr, nullptr}, 2, "E.1(1,2)", "Collegi, luoghi di ricovero, case di pena, caserme, conventi"},
        {{"E.1 (3)", nullptr, nullptr}, 4, "E.1(3)", "Alberghi, pensioni con doccia ogni camera"},
        {{"E.2", nullptr, nullptr}, 6, "E.2", "Edifici per uffici e assimilabili"},
        {{"E.3", nullptr, nullptr}, 8, "E.3", "Ospedali, cliniche, case di cura e assimilabili con servizi in ogni stanza"},
        {{"E.4 (1)", "E.4 (2)", "E.4 (3)"}, 9, "E.4", "Edifici adibiti ad attivita` ricreative, associative e di culto"},
        {{"E.5", "E.8", nullptr}, 10, "E.8 - E.5", "Edifici adibiti ad attivita` industriali, commerciali e assimilabili"},
        {{"E.6 (1)", "E.6 (2)", "E.6 (3)"}, 11, "E.6", "Edifici adibiti ad attivita` sportive"},
        {{"E.7", nullptr, nullptr}, 12, "E.7", "Edifici adibiti ad attivita` scolastiche"},
    };
    for (const Riga& r : tabella)
        for (const char* testo : r.testi)
            if (testo && t == QLatin1String(testo))
                return {r.id, QString::fromLatin1(r.codice), QString::fromLatin1(r.descrizione)};
    return {std::nullopt, t, QString()};
}

ContestoCened Contesto(double variazione) {
    if (variazione > -0.5) return {QStringLiteral("2"), QStringLiteral("Centro citta`")};
    if (variazione > -1.5) return {QStringLiteral("3"), QStringLiteral("Periferia")};
    return {QStringLiteral("4"), QStringLiteral("Campagna")};
}

QString Cened_Edificio(const DatiEdificio& d, Avvisi& avvisi) {
    QString s;
    const auto riga = [&s](const QString& testo) { s += testo + Acapo; };
    const auto elemento = [&s](const char* nome, const QString& valore) {
        s += Elemento(QLatin1String(nome), valore) + Acapo;
    };
    const auto avvisa = [&](const char* elem, const QString& motivo) {
        avvisi.push_back({d.dove, QLatin1String(elem), motivo});
    };

    // ---- edificio ----
    riga(QStringLiteral("<edificio>"));
    QString nome = d.caption;
    if (d.zona > 0) nome = d.caption.left(42) + QStringLiteral("-Zona ") + (d.nrZona ? QString::number(*d.nrZona) : QString());
    elemento("Nome_edificio", Cened_Testo(nome, 50));
    riga(QStringLiteral("<regione>Lombardia</regione>"));
    if (!d.provincia) avvisa("provincia", d.motivoProvincia + QStringLiteral(": lasciata vuota"));
    elemento("provincia", EscapeXml(d.provincia.value_or(QString())));
    if (d.comune.trimmed().isEmpty()) avvisa("comune", QStringLiteral("comune non indicato: lasciato vuoto"));
    elemento("comune", EscapeXml(Cened_NomeComune(d.comune)));
    riga(QStringLiteral("<serrasolare>False</serrasolare>"));
    for (int i = 1; i <= 8; ++i) riga(QStringLiteral("<intervento%1>0</intervento%1>").arg(i));
    riga(QStringLiteral("<rangeanni><id>7</id><Descrizione>Dopo il 2007</Descrizione></rangeanni>"));
    riga(QStringLiteral("</edificio>"));

    // ---- datiamministrativi ----
    riga(QStringLiteral("<datiamministrativi>"));
    riga(QStringLiteral("<Certificatore />"));
    riga(QStringLiteral("<Costruttore />"));
    if (!d.direttoreLavori)
        avvisa("Direttore_lavori", QStringLiteral("direttore dei lavori per l'isolamento non indicato: lasciato vuoto"));
    elemento("Direttore_lavori", Cened_Testo(d.direttoreLavori.value_or(QString()), 27));
    riga(QStringLiteral("<Foglio />"));
    if (d.indirizzo.trimmed().isEmpty()) avvisa("Indirizzo", QStringLiteral("indirizzo non indicato: lasciato vuoto"));
    elemento("Indirizzo", Cened_Testo(d.indirizzo, 27));
    if (d.committente.trimmed().isEmpty())
        avvisa("Intestatario", QStringLiteral("committente non indicato: lasciato vuoto"));
    elemento("Intestatario", Cened_Testo(d.committente, 50));
    riga(QStringLiteral("<Note />"));
    riga(QStringLiteral("<Num_albo />"));
    riga(QStringLiteral("<Oggetto_intervento />"));
    riga(QStringLiteral("<Particella />"));
    if (!d.progettista) avvisa("Progettista", QStringLiteral("progettista dell'isolamento non indicato: lasciato vuoto"));
    elemento("Progettista", Cened_Testo(d.progettista.value_or(QString()), 27));
    riga(QStringLiteral("<Protocollo_anno />"));
    riga(QStringLiteral("<Protocollo_istat />"));
    riga(QStringLiteral("<Protocollo_progr />"));
    riga(QStringLiteral("<Subalterno />"));
    const QString intervento = Lomb_Intervento(d.interventoLomb);
    if (intervento.isEmpty())
        avvisa("Tipologia_intervento",
               QStringLiteral("tipo di intervento %1 non previsto dalle regole della Lombardia: lasciato vuoto").arg(d.interventoLomb));
    elemento("Tipologia_intervento", Cened_Testo(intervento, 27));
    riga(QStringLiteral("<Appunti_involucro></Appunti_involucro>"));
    riga(QStringLiteral("<Appunti_impianto></Appunti_impianto>"));
    riga(QStringLiteral("<Appunti_fonti_rinnovabili></Appunti_fonti_rinnovabili>"));
    if (!d.annoCostruzione) avvisa("Anno_costruzione", QStringLiteral("anno di costruzione non indicato: scritto \"-\""));
    elemento("Anno_costruzione", d.annoCostruzione ? Cened_Testo(*d.annoCostruzione, 4) : QStringLiteral("-"));
    riga(QStringLiteral("</datiamministrativi>"));

    // ---- destinazione_uso ----
    const CategoriaCened cat = CategoriaUso(d.categoria);
    if (!cat.id)
        avvisa("destinazione_uso",
               cat.codice.isEmpty()
                   ? QStringLiteral("categoria DPR 412 non indicata: id, codice e descrizione lasciati vuoti")
                   : QStringLiteral("categoria \"%1\" non prevista dal formato: id e descrizione lasciati vuoti").arg(cat.codice));
    riga(QStringLiteral("<destinazione_uso>"));
    elemento("id", cat.id ? QString::number(*cat.id) : QString());
    riga(QStringLiteral("<Affollamento_ns>0</Affollamento_ns>"));
    riga(QStringLiteral("<Apporti_interni>0</Apporti_interni>"));
    elemento("Codice", EscapeXml(cat.codice));
    elemento("Descrizione", Cened_Testo(cat.descrizione, 100));
    riga(QStringLiteral("<Occupazione_foc>0</Occupazione_foc>"));
    riga(QStringLiteral("<Portata_aria_vop>0</Portata_aria_vop>"));
    riga(QStringLiteral("</destinazione_uso>"));

    // ---- struttura ----
    riga(QStringLiteral("<struttura>"));
    riga(QStringLiteral("<id>0</id>"));
    riga(QStringLiteral("<Descrizione></Descrizione>"));
    riga(QStringLiteral("</struttura>"));

    // ---- contesto ----
    ContestoCened ctx;
    if (d.variazioneTemp)
        ctx = Contesto(*d.variazioneTemp);
    else
        avvisa("contesto",
               QStringLiteral("variazione della temperatura per la situazione ambientale non indicata: id e descrizione "
                              "lasciati vuoti"));
    riga(QStringLiteral("<contesto>"));
    elemento("id", ctx.id);
    elemento("Descrizione", ctx.descrizione);
    for (const char* o : {"E", "N", "NE", "NO", "O", "S", "SE", "SO"}) elemento(o, QStringLiteral("0"));
    riga(QStringLiteral("</contesto>"));

    // ---- ristrutturazioni ----
    riga(QStringLiteral("<ristrutturazioni>"));
    riga(QStringLiteral("<ristrutturazione_1>"));
    riga(QStringLiteral("<id>1</id>"));
    riga(QStringLiteral("<Descrizione>Nessuna ristrutturazione</Descrizione>"));
    riga(QStringLiteral("</ristrutturazione_1>"));
    riga(QStringLiteral("</ristrutturazioni>"));
    return s;
}

} // namespace bv::cened2008
