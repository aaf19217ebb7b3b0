#pragma once
// Paying a released 4.00 payout lot and keeping its receipts, without widgets: the payment
// forms, the checks of "Pagar", the lot's one paid "R40" payable (texts cut to their columns),
// the receipt size rule and the name a receipt is opened under. The writes are the lot
// service's (RepasseNovoLotes::paga, anexa, removeComprovante).
//
//   const auto p = RepasseNovoPagamento::pagavel("Dra. Clara", "P", "ref 1", total);   // "Pix"
#include "Dinheiro.h"

#include <QString>

#include <optional>

namespace RepasseNovoPagamento {

// "Como será feito o pagamento:": "Dinheiro", "Cheque", "Transferência", "Pix", "Outras Formas",
// stored as "D", "C", "T", "P", "O"; "" outside 0..4.
QString formaDaEscolha(int indice);
QString textoEscolha(int indice);

// The checks of "Pagar" before anything is asked, in order; none when it may go on.
std::optional<QString> recusa(const QString &forma, const QString &descricao);

// The payable's texts: the doctor as supplier (100), "Repasse: <doctor> | <description>" (150)
// and the form's text, or the description for "Outras Formas" (150).
struct Pagavel
{
    QString fornecedor, descricao, observacao;
    Dinheiro valor;
};
Pagavel pagavel(const QString &nomeMedico, const QString &forma, const QString &descricao, Dinheiro valor);

// A receipt is taken while its size in whole kilobytes (remainder dropped) is at most 250.
bool tamanhoAceito(qint64 bytes);
// The name a stored receipt is written under to be opened: its own name, without any folder.
QString nomeParaAbrir(const QString &arqNome);

inline constexpr int kMaxDescricao = 200;
inline const QString kOrigem = QStringLiteral("R40");
inline const QString kOrigemComprovante = QStringLiteral("CR");
inline const QString kCaptionPagamento = QStringLiteral("VESTREL CLÍNICA");
inline const QString kCaptionComprovantes = QStringLiteral("DORMIAN");
inline const QString kFiltro = QStringLiteral("Documentos Adobe (*.pdf)|*.pdf");

inline const QString kMsgSemForma = QStringLiteral("Informe dados da forma de pagamento.");
inline const QString kMsgOutrasSemDescricao = QStringLiteral(
    "Foi informado que o pagamento foi realizado de outras formas, informe no campo descrição como foi feito.");
inline const QString kMsgValorZerado =
    QStringLiteral("O valor total para o pagamento esta zerado, tem certeza que deseja manter assim");
inline const QString kMsgSemComprovante =
    QStringLiteral("O anexo com o comprovante de pegamento deve ser incluído antes, este anexo tambem estará "
                   "disponível para o médico.");
inline const QString kMsgEmUso =
    QStringLiteral("O arquivo esta sendo utilizado por outro programa, feche para poder salvar.");
inline const QString kMsgTamanho = QStringLiteral("O tamanho máximo para o arquivo é de 250 Kb");
inline const QString kMsgRemover = QStringLiteral("Deseja remover este arquivo?");
// The box when the folder of the day cannot be used to open a receipt, with the folder's reason
// (myProcs::PastaXML::motivo): "Não foi possível criar a pasta para abrir o arquivo: <motivo>.";
// a login that is no plain folder name is told as such.
QString msgSemPasta(const QString &motivo, const QString &login);

inline const QString kLogPagou = QStringLiteral(" - Informou o pagamento para este lote. ");
inline const QString kLogIncluiuArquivo = QStringLiteral(" - Incluiu um arquivo. ");
inline const QString kLogRemoveuArquivo = QStringLiteral(" - Removeu o arquivo. ");

} // namespace RepasseNovoPagamento
