// The documents' save checks without widgets: some text before a document is saved, and a
// model's title present and within its column.
#include "DocumentoRegras.h"

#include <QTextDocument>

#include <gtest/gtest.h>

namespace DocumentoRegrasCasos {

using namespace DocumentoRegras;

// Table-driven: the last field of a row says whether the text must be refused. Blank characters
// alone count as no text, while " x " passes because one visible character is enough.
TEST(DocumentoRegras, ADocumentIsSavedOnlyWithSomeText)
{
    const struct
    {
        const char *texto;
        bool recusado;
    } casos[] = {{"", true}, {"   \n\t\n", true}, {"Queixa: cefaleia", false}, {" x ", false}};
    for (const auto &c : casos) {
        // Names the failing text in the output, since one loop checks the whole table.
        SCOPED_TRACE(c.texto);
        QTextDocument doc;
        doc.setPlainText(QString::fromUtf8(c.texto));
        const auto r = verificaTexto(&doc, QStringLiteral("An_Texto"));
        ASSERT_EQ(r.has_value(), c.recusado);
        // Column and message exist just for a refusal; an accepted text returns an empty optional.
        if (r) {
            EXPECT_EQ(r->coluna, QStringLiteral("An_Texto"));
            EXPECT_EQ(r->mensagem, QStringLiteral("Nenhuma informação no campo de texto."));
        }
    }
    // A null document is refused like an empty one, so the check must test the pointer before
    // reading from it.
    EXPECT_TRUE(verificaTexto(nullptr, QStringLiteral("Evol_Texto")).has_value());
}

TEST(DocumentoRegras, AModelsTitleIsRequiredAndFitsItsColumn)
{
    // In UTF-8 this letter takes two bytes, so a title exactly at the limit would fail if the rule
    // counted bytes.
    const QString noLimite(kTamanhoTitulo, QChar(0x00E7)); // "ç": counted as one character
    EXPECT_FALSE(verificaTituloModelo(noLimite).has_value());
    // One character past the limit is enough to be refused.
    const auto longo = verificaTituloModelo(noLimite + QLatin1Char('a'));
    ASSERT_TRUE(longo.has_value());
    EXPECT_EQ(longo->coluna, QStringLiteral("Mod_Titulo"));
    EXPECT_EQ(longo->mensagem, QStringLiteral("O modelo não foi gravado: o título pode ter no máximo 100 caracteres."));
    // A null string and one made of spaces both count as a missing title, with a different message
    // from the one for length.
    for (const QString &vazio : {QString(), QStringLiteral("  ")}) {
        const auto r = verificaTituloModelo(vazio);
        ASSERT_TRUE(r.has_value());
        EXPECT_EQ(r->mensagem, QStringLiteral("O modelo não foi gravado, um título é necessário."));
    }
}

} // namespace DocumentoRegrasCasos
