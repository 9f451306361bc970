#pragma once
// The DPR 412/93 use categories of a building, kept in the job as one text
// (Dati_Edificio.Categ_Dpr412): the main category first, then the other ticked categories
// in the order of the library list, separated by " - ".

#include <QString>
#include <QStringList>

#include <vector>

namespace bv::db {
class Database;
}

namespace bv {

inline const QString SeparatoreCategorie = QStringLiteral(" - ");

struct CategorieEdificio {
    QString Principale;
    QStringList Spuntate; // every code of the text, the main one included, in text order
};

// Reads the stored text (trimmed): each part before a " - " is a code, the first one the
// main category; a non-empty remainder is a code as well.
CategorieEdificio LeggiCategorieDpr412(const QString& testo);

// The text to store: the main category, then every ticked code that differs from it, in the
// order given (the list order), joined by " - " and trimmed.
QString ComponiCategorieDpr412(const QString& principale, const QStringList& spuntateInOrdine);

// True when the main category is one of the starred variants (colleges, convents, prisons
// and barracks), whose note the dialog shows.
bool CategoriaConNota(const QString& principale);
inline const QString NotaCategoriaCollegi = QStringLiteral("(*) Collegi, conventi, case di pena e caserme");

// The categories of the user library (Lib_Cat_Dpr412) by code; none when it lacks them or
// cannot be read.
struct VoceCategoriaDpr412 {
    QString Categoria;
    QString Descrizione;
};
std::vector<VoceCategoriaDpr412> LeggiElencoCategorieDpr412(db::Database& libreria);

} // namespace bv
