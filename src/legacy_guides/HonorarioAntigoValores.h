#pragma once
// The values of a 3.x fee-guide line: the participation percentage of a degree on the guide's
// operator, the route's percentage, how many lines of the code count as repetitions, and the
// price itself (meusProcedimentos::calculaLinha: base with factor 1, plus the UCO share, plus the
// film in the unit; the factor once, in the total). Without the database and without widgets.
//
//   Entrada e{.vrMedico = 100, .uco = 10, .fator = 2, .grau = "00", .viaPosicao = 1, ...};
//   const Valores v = calcula(e, repeticoes(linhas, e));   // v.preco.vrUnit 110.00, vrTotal 220.00
#include "LinhaPreco.h"

#include <QList>
#include <QString>
#include <QVariantMap>

namespace HonorarioAntigoValores {

// The operator's percentage for a degree, as the line dialog prices: "00" Op_Cirurgiao, "01".."04"
// the assistants, "05" Op_Instrumentador, "06" Op_Anestesista, each only when above 0 (else 0);
// any other degree 100. `operadora` holds the operator's columns.
double percentualLinha(const QVariantMap &operadora, const QString &grau);
// The same for a replicated guide: a percentage of 0 or none counts 100.
double percentualReplica(const QVariantMap &operadora, const QString &grau);

// The first two characters of a degree list's text, when they are a number ("00 Cirurgião").
QString codigoGrau(const QString &textoLista);

// The degree list of the line dialog and of the replication, "00 Cirurgião" to "13 Intensivista".
const QStringList &listaGraus();

struct Entrada
{
    QString codigo;      // the procedure's code (trimmed)
    double vrMedico = 0; // Pro_VrMedico
    double uco = 0;      // pro_UcoValor
    double filme = 0;    // Pro_VrFilme
    double fator = 1;    // the accommodation factor
    QString grau;        // two characters
    double percentual = 0;
    int viaPosicao = 0; // 0 none, 1 single, 2 same route, 3 different routes
    QString codOpCpf;   // the professional's code or CPF
    QString flagUco;    // the operator's Op_UCO
    int quantidade = 1;
};

// "E" exam or "P" procedure (meusProcedimentos::VerificaExameouProcedimento of the code).
QString tipo(const Entrada &e);

// Lines of the guide (Pro_Codigo, Hon_CodOpCPF) that make this line a repetition: for an exam
// every line of the code, for a procedure those of the same professional code or CPF.
int repeticoes(const QList<QVariantMap> &linhas, const Entrada &e);

struct Valores
{
    meusProcedimentos::LinhaPreco preco;
    QString tipo;          // "E" or "P"
    int percVia = 100;     // 50, 70 or 100
    int viaPosicao = 0;    // an exam's route is "Unica" (1)
    int quantidade = 1;    // a procedure's is 1
    bool avisaQuantidade = false; // a procedure with quantity above 1: mensagemQuantidade()
};
Valores calcula(const Entrada &e, int repeticoes);

QString mensagemQuantidade(); // "Para procedimentos com a quantidade maior do que 1, ..."

} // namespace HonorarioAntigoValores
