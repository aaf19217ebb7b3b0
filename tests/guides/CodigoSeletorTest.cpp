// The seven coded-value pickers: one table over their rows, checking the choice after closing.
#include "FormDriver.h"
#include "frmIndicacaoAcidente.h"
#include "frmTipoAtendimento.h"
#include "CodigoSeletor.h"

#include <QRadioButton>

#include <gtest/gtest.h>

// Named so that the unity build never mixes this file's helpers with another file's.
namespace codigo_seletor_test {

namespace {

struct Caso
{
    QString nome;
    int itens;
    QString vazio; // code of item 0 when the empty value selects it
    bool vazioMarca;
    QString codigoUltimo; // the code of the last item
};

const QList<Caso> &casos()
{
    static const QList<Caso> c = {
        {"TIndicadorCoberturaEspecial", 4, {}, true, "03"},
        {"TRegimeInternacao", 5, {}, false, "05"},
        {"TIndicacaoAcidente", 4, {}, false, "9"},
        {"TSaudeOcupacional", 7, {}, true, "06"},
        {"TTipodeConsulta", 4, {}, false, "4"},
        {"TMotivoDoEncerrameentoAtendimento", 9, {}, true, "67"},
        {"TTipoAtendimento", 22, {}, false, "23"},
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

// Shows the member and gives the item the preset selected.
int preset(TCodigoSeletor &d)
{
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
            TCodigoSeletor d(linha, c.codigoUltimo);
            EXPECT_EQ(d.objectName(), c.nome);
            EXPECT_EQ(preset(d), c.itens - 1);
            FormDriver(&d).click(QStringLiteral("btnSelecionar"));
            EXPECT_EQ(d.escolha(), c.codigoUltimo);
            EXPECT_EQ(d.result(), QDialog::Accepted);
        }
        { // the empty value selects item 0 ("Nenhuma", "Não informar") or nothing
            TCodigoSeletor d(linha, QString());
            EXPECT_EQ(preset(d), c.vazioMarca ? 0 : -1);
            if (c.vazioMarca) {
                EXPECT_TRUE(linha.itens.first().first.isEmpty());
            }
            FormDriver(&d).click(QStringLiteral("btnSelecionar"));
            EXPECT_EQ(d.escolha(), QString()); // item 0 or nothing: the empty text
        }
        { // an unknown code selects nothing; "Selecionar" then gives the empty text
            TCodigoSeletor d(linha, QStringLiteral("77"));
            EXPECT_EQ(preset(d), -1);
            FormDriver(&d).click(QStringLiteral("btnSelecionar"));
            EXPECT_EQ(d.escolha(), QString());
        }
        { // "Fechar" gives no choice, whatever was chosen
            TCodigoSeletor d(linha, c.codigoUltimo);
            preset(d);
            FormDriver(&d).click(QStringLiteral("item0"));
            FormDriver(&d).click(QStringLiteral("btnFechar"));
            EXPECT_EQ(d.escolha(), std::nullopt);
            EXPECT_EQ(d.result(), QDialog::Rejected);
        }
        { // the window's close button gives it too
            TCodigoSeletor d(linha, c.codigoUltimo);
            preset(d);
            d.close();
            EXPECT_EQ(d.escolha(), std::nullopt);
        }
        { // a radio chosen by the user is what "Selecionar" gives
            TCodigoSeletor d(linha, QString());
            preset(d);
            FormDriver(&d).click(QStringLiteral("item1"));
            FormDriver(&d).click(QStringLiteral("btnSelecionar"));
            EXPECT_EQ(d.escolha(), linha.itens.at(1).first);
        }
    }
}

TEST(CodigoSeletor, AccidentFourthItemIsNineAndAttendanceHasNoTwelve)
{
    TIndicacaoAcidente acidente(QString{});
    acidente.show();
    FormDriver(&acidente).click(QStringLiteral("item3"));
    EXPECT_EQ(FormDriver(&acidente).text(QStringLiteral("item3")), QStringLiteral("9 - Não Acidente"));
    FormDriver(&acidente).click(QStringLiteral("btnSelecionar"));
    EXPECT_EQ(acidente.escolha(), QStringLiteral("9"));

    const CodigoSeletorLinha tipo = SeletoresCodigo::tipoAtendimento();
    for (const auto &item : tipo.itens) {
        EXPECT_NE(item.first, QStringLiteral("12"));
        EXPECT_TRUE(item.second.startsWith(item.first + QStringLiteral(" - "))) << item.second.toStdString();
    }
    EXPECT_EQ(TCodigoSeletor::indiceDoCodigo(tipo, QStringLiteral("12")), -1);
}

// The attendance type's preset is the code it was opened with, each time it shows; closed, it
// gives no choice.
TEST(CodigoSeletor, AttendanceTypePresetsTheCodeItWasOpenedWith)
{
    TTipoAtendimento d(QStringLiteral("04"));
    d.show();
    EXPECT_EQ(d.indiceMarcado(), 3);
    EXPECT_TRUE(FormDriver(&d).get<QRadioButton>(QStringLiteral("item3"))->isChecked());
    FormDriver(&d).click(QStringLiteral("item0"));
    d.close();
    EXPECT_EQ(d.escolha(), std::nullopt);
    d.show();
    EXPECT_EQ(d.indiceMarcado(), 3);
}

// Each member offers what the operator's TISS version accepts of its codes: "05 - Exame
// Ambulatorial" for a 3.x or 4.00.00 operator, "23 - Exames" from 4.01.00 on; a stored code the
// version refuses selects nothing.
TEST(CodigoSeletor, OffersOnlyTheCodesTheVersionAccepts)
{
    struct Caso
    {
        const char *membro;
        int versao;
        QStringList oferecidos; // the codes left, in item order ("" for "Nenhuma"/"Não informar")
    };
    const QList<Caso> tabela{
        {"TTipoAtendimento", 1, QString("01 02 03 04 05 06 07 08 09 10 11 13 14 15 16 17 18 19 20 21").split(' ')},
        {"TTipoAtendimento", 6, QString("01 02 03 04 05 06 07 08 09 10 11 13 14 15 16 17 18 19 20 21 22").split(' ')},
        {"TTipoAtendimento", 7, QString("01 02 03 04 05 08 09 10 13").split(' ')},
        {"TTipoAtendimento", 9, QString("01 02 03 04 08 09 10 13 23").split(' ')},
        {"TTipoAtendimento", 0, {}},                                    // no version: the whole list
        {"TRegimeInternacao", 3, QString("01 02 03 04 05").split(' ')}, // not carried by 3.x files
        {"TIndicadorCoberturaEspecial", 9, {"", "01", "02", "03"}},
        {"TMotivoDoEncerrameentoAtendimento", 9, {"", "41", "42", "43"}},
        {"TIndicacaoAcidente", 2, {"0", "1", "2", "9"}},
    };
    for (const Caso &c : tabela) {
        SCOPED_TRACE(std::string(c.membro) + " " + std::to_string(c.versao));
        const CodigoSeletorLinha linha = linhaDe(QLatin1String(c.membro));
        TCodigoSeletor d(linha, QString());
        d.restringeVersao(c.versao);
        d.show();
        QStringList oferecidos;
        for (int i = 0; i < linha.itens.size(); ++i) {
            auto *r = FormDriver(&d).get<QRadioButton>(QStringLiteral("item%1").arg(i));
            EXPECT_EQ(r->isVisible(), d.oferecido(i)) << i;
            if (r->isVisible())
                oferecidos << linha.itens.at(i).first;
        }
        EXPECT_EQ(oferecidos, c.oferecidos.isEmpty() ? [&] {
            QStringList todos;
            for (const auto &i : linha.itens)
                todos << i.first;
            return todos;
        }() : c.oferecidos);
    }
    // a 4.01.00 guide holding "05": nothing is selected, "Selecionar" gives the empty choice
    TTipoAtendimento d(QStringLiteral("05"));
    d.restringeVersao(9);
    d.show();
    EXPECT_EQ(d.indiceMarcado(), -1);
    FormDriver(&d).click(QStringLiteral("btnSelecionar"));
    EXPECT_EQ(d.escolha(), std::optional<QString>(QString()));
}

} // namespace codigo_seletor_test
