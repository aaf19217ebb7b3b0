#pragma once
// The writes of the 3.x fee-guide editor and its line dialog, over a connection and a clinic:
// the header's checks, a new guide's first save (row and number in one guard, the key from the
// insert), an existing guide's save, adding priced lines and removing one. Every change of an
// existing guide goes through GuiaAntigaAlteracao::aplica, so lines, their numbers and
// Hon_TotalGuia are stored together and the locks are checked again at the write.
#include "GuiaAntigaAlteracao.h"
#include "GuiaAntigaPreco.h"

#include <QDate>
#include <QString>
#include <QVariantMap>

class DbConnection;

namespace HonorarioGravacao {

// The header's checks in order (texts trimmed); the first failure, with the column it checks
// (Pac_Nome: the patient's name given apart); the editor maps it to its box.
struct Falha
{
    QString coluna;
    QString mensagem;
};
std::optional<Falha> verificaCabecalho(const QVariantMap &guia, const QString &pacNome);
// After the header's checks: the observation (Hon_ObservacaoGuia, as typed) against its 250
// characters, "37 - Observação: no máximo 250 caracteres.".
std::optional<Falha> confereObservacao(const QVariantMap &guia);

struct Salvamento
{
    qint64 chave = 0;
    QString numero;  // Hon_NumGuia as stored
    QString recusa;  // not written: the message
    bool gravada() const { return recusa.isEmpty(); }
};

// A new guide: inserts the row and writes its number (Hon_Codigo padded to 10) in one guard.
// A key of more than 10 digits writes nothing and gives the number function's message.
Salvamento salvaNova(DbConnection &conn, qint64 cliId, QVariantMap colunas);
// An existing guide: a Hon_Lote naming a lot that no longer exists is cleared, the columns
// written (an empty number becomes the padded key), all in one guard through the primitive.
Salvamento salva(DbConnection &conn, qint64 cliId, qint64 honCodigo, QVariantMap colunas);

// A line as the dialog asks for it; `quantidade` units become as many lines, each priced as a
// repetition of those before it (a procedure's quantity is 1: mensagemQuantidade()). The
// operator's percentages are read at the write, from the guide's operator.
struct PedidoLinha
{
    GuiaAntigaPreco::EntradaUnidade entrada;
    GuiaAntigaPreco::Procedimento procedimento;
    int itemTecnica = -1;
    int quantidade = 1;
    std::optional<GuiaAntigaPreco::Profissional> profissional;
};

struct Inclusao
{
    GuiaAntigaAlteracao::Resultado resultado;
    int linhas = 0;
};
// mensagemLote: the dialog's text for a guide in a lot.
Inclusao incluiLinhas(DbConnection &conn, qint64 cliId, qint64 honCodigo, const PedidoLinha &p,
                      const QString &mensagemLote);
GuiaAntigaAlteracao::Resultado removeLinha(DbConnection &conn, qint64 cliId, qint64 honCodigo, qint64 linha,
                                           const QString &mensagemLote);

// The degree list of the line dialog and the replication ("00 Cirurgião" .. "13 Intensivista") and
// the code of one of its texts: its first two characters when they are digits, else empty.
const QStringList &listaGraus();
QString codigoGrau(const QString &textoLista);

QString mensagemQuantidade(); // "Para procedimentos com a quantidade maior do que 1, ..."

} // namespace HonorarioGravacao
