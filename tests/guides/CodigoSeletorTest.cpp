// The seven coded-value pickers: one table over their rows, checking the global after closing.
#include "FormDriver.h"
#include "frmIndicacaoAcidente.h"
#include "frmTipoAtendimento.h"
#include "CodigoSeletor.h"

#include <QRadioButton>

#include <gtest/gtest.h>

namespace {

struct Caso
{
    QString nome;
    int itens;
    QString vazio; // code of item 0 when the empty value selects it
    bool vazioMarca;
    QString codigoUltimo; // the code of the last item
    QString cancelamento;
};

const QList<Caso> &casos()
{
    static const QList<Caso> c = {
        {"TIndicadorCoberturaEspecial", 4, {}, true, "03", "FALSE"},
        {"TRegimeInternacao", 5, {}, false, "05", "FALSE"},
        {"TIndicacaoAcidente", 4, {}, false, "9", "FALSE"},
        {"TSaudeOcupacional", 7, {}, true, "06", "FALSE"},
        {"TTipodeConsulta", 4, {}, false, "4", "FALSE"},
        {"TMotivoDoEncerrameentoAtendimento", 9, {}, true, "67", "FALSE"},
        {"TTipoAtendimento", 22, {}, false, "23", ""},
    };
    return c;
}

CodigoSeletorLinha linhaDe(const QString &nome)
{
    for (const CodigoSeletorLinha &l : SeletoresCodigo::todas())
        if (l.classe == nome)
            return l;
    ADD_FAILURE() << nome.toStdString();
    return {};
}

// Shows the member with the global set after creation (as the callers do) and gives the item
// the preset selected.
int preset(TCodigoSeletor &d, const QString &valor)
{
    *d.linha().global = valor;
    d.show();
    return d.indiceMarcado();
}

} // namespace

TEST(CodigoSeletor, EveryMemberPresetsSelectsAndCancels)
{
    for (const Caso &c : casos()) {
        SCOPED_TRACE(c.nome.toStdString());
        const CodigoSeletorLinha linha = linhaDe(c.nome);
        ASSERT_EQ(linha.itens.size(), c.itens);
        EXPECT_EQ(linha.itens.last().first, c.codigoUltimo);

        { // a current code selects its item; "Selecionar" gives its code
            TCodigoSeletor d(linha);
            EXPECT_EQ(d.objectName(), c.nome);
            EXPECT_EQ(preset(d, c.codigoUltimo), c.itens - 1);
            FormDriver(&d).click(QStringLiteral("btnSelecionar"));
            EXPECT_EQ(*linha.global, c.codigoUltimo);
            EXPECT_EQ(d.result(), QDialog::Accepted);
        }
        { // the empty value selects item 0 ("Nenhuma", "Não informar") or nothing
            TCodigoSeletor d(linha);
            EXPECT_EQ(preset(d, QString()), c.vazioMarca ? 0 : -1);
            if (c.vazioMarca) {
                EXPECT_TRUE(linha.itens.first().first.isEmpty());
            }
            FormDriver(&d).click(QStringLiteral("btnSelecionar"));
            EXPECT_EQ(*linha.global, QString()); // item 0 or nothing: the empty text
        }
        { // an unknown code selects nothing; "Selecionar" then gives the empty text
            TCodigoSeletor d(linha);
            EXPECT_EQ(preset(d, QStringLiteral("77")), -1);
            FormDriver(&d).click(QStringLiteral("btnSelecionar"));
            EXPECT_EQ(*linha.global, QString());
        }
        { // "Fechar" gives the cancel value, whatever was chosen
            TCodigoSeletor d(linha);
            preset(d, c.codigoUltimo);
            FormDriver(&d).click(QStringLiteral("item0"));
            FormDriver(&d).click(QStringLiteral("btnFechar"));
            EXPECT_EQ(*linha.global, c.cancelamento);
            EXPECT_EQ(d.result(), QDialog::Rejected);
        }
        { // the window's close button gives it too
            TCodigoSeletor d(linha);
            preset(d, c.codigoUltimo);
            d.close();
            EXPECT_EQ(*linha.global, c.cancelamento);
        }
        { // a radio chosen by the user is what "Selecionar" gives
            TCodigoSeletor d(linha);
            preset(d, QString());
            FormDriver(&d).click(QStringLiteral("item1"));
            FormDriver(&d).click(QStringLiteral("btnSelecionar"));
            EXPECT_EQ(*linha.global, linha.itens.at(1).first);
        }
    }
}

TEST(CodigoSeletor, AccidentFourthItemIsNineAndAttendanceHasNoTwelve)
{
    TIndicacaoAcidente acidente;
    frmIndicacaoAcidente::IndicaAcidenteS.clear();
    acidente.show();
    FormDriver(&acidente).click(QStringLiteral("item3"));
    EXPECT_EQ(FormDriver(&acidente).text(QStringLiteral("item3")), QStringLiteral("9 - Não Acidente"));
    FormDriver(&acidente).click(QStringLiteral("btnSelecionar"));
    EXPECT_EQ(frmIndicacaoAcidente::IndicaAcidenteS, QStringLiteral("9"));

    const CodigoSeletorLinha tipo = SeletoresCodigo::tipoAtendimento();
    for (const auto &item : tipo.itens) {
        EXPECT_NE(item.first, QStringLiteral("12"));
        EXPECT_TRUE(item.second.startsWith(item.first + QStringLiteral(" - "))) << item.second.toStdString();
    }
    EXPECT_EQ(TCodigoSeletor::indiceDoCodigo(tipo, QStringLiteral("12")), -1);
}

// The attendance type's preset follows the global set after the dialog was created (a preset at
// creation showed the previous use's code).
TEST(CodigoSeletor, AttendanceTypePresetFollowsGlobalSetAfterCreation)
{
    frmTipoAtendimento::pTipoAtendimento = QStringLiteral("01");
    TTipoAtendimento d;
    frmTipoAtendimento::pTipoAtendimento = QStringLiteral("04");
    d.show();
    EXPECT_EQ(d.indiceMarcado(), 3);
    EXPECT_TRUE(FormDriver(&d).get<QRadioButton>(QStringLiteral("item3"))->isChecked());
    d.close();
    EXPECT_EQ(frmTipoAtendimento::pTipoAtendimento, QString());
}
