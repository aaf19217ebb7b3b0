#pragma once
// The rule checks of the older (3.x) guide editors, on the operator's rule row
// (ConfiguraGuia::Restricoes, read by GuiaRegras::FiltraRestricoes). A rule is an item of the
// guide (the column it is about: the editor maps it to the box it paints), a test over the guide's values and the rule row that tells how
// many times it fails (the card fails once per 10-character part), a message and its kind: an
// error box, a plain message, or none (the box is only painted). A table gives every failure in
// order; the SP/SADT editor shows them all, the consultation editor the first. Each editor's
// table comes with that editor.
#include "ConfiguraGuiaLeitura.h"

#include <QList>
#include <QString>
#include <QVariantMap>
#include <functional>

namespace RegrasGuiaAntiga {

using Restricoes = ConfiguraGuia::Restricoes;

enum class Aviso { Erro, Mensagem, Nenhum };

struct Regra
{
    QString item; // the guide's column (or value) the rule is about; the editor maps it to its box
    std::function<int(const QVariantMap &guia, const Restricoes &r)> falhas;
    QString mensagem;
    Aviso aviso = Aviso::Nenhum;
    // A length rule: the message is mensagemTamanho(mensagem, the rule row's number in it).
    QString numeroNaMensagem;
};

struct Falha
{
    QString item; // the rule's column
    QString mensagem;
    Aviso aviso = Aviso::Nenhum;
};

// Every failure of the table, in order (a rule failing twice gives two).
QList<Falha> avalia(const QList<Regra> &regras, const QVariantMap &guia, const Restricoes &r);

// "Digits only": GuiaRegras::soNumeros (trimmed, not empty, every character 0-9).
bool soNumeros(const QString &texto);
// The untrimmed text is longer than n / shorter than n.
bool acimaDe(const QString &texto, int n);
bool abaixoDe(const QString &texto, int n);
// A length message as the editors build it: inicio + n + " digitos."
// ("A carteirinha deve ter no máximo:" + 10 + " digitos.").
QString mensagemTamanho(const QString &inicio, int n);
// The card number's digits test per part: characters 1 to 10 of the trimmed text and, when it is
// longer, the rest; the number of parts that are not digits only (an empty card: one).
int partesNaoNumericas(const QString &cartao);

// Building blocks of the editors' tables; `coluna` is the guide's value read, `flag` the rule
// column that turns the rule on ("S").
Regra obrigatorio(const QString &item, const QString &flag, const QString &coluna, const QString &mensagem = {},
                  Aviso aviso = Aviso::Nenhum);
// soNumeros over the value, when the value is given (or always, when seVazio).
Regra numerico(const QString &item, const QString &flag, const QString &coluna, const QString &mensagem,
               bool seVazio = false);
// The length of the untrimmed value above (maximo) or below (minimo) the rule's number column.
Regra maximo(const QString &item, const QString &flag, const QString &numero, const QString &coluna,
             const QString &inicio, bool soPreenchido = false);
Regra minimo(const QString &item, const QString &flag, const QString &numero, const QString &coluna,
             const QString &inicio, bool soPreenchido = false);
// The card: partesNaoNumericas under CfgNumCatSoNum, one error per failing part.
Regra cartao(const QString &item, const QString &coluna);

} // namespace RegrasGuiaAntiga
