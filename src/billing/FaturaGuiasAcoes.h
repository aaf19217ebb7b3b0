#pragma once
// The billing worklist's actions on its selected guide, without widgets: which guides each
// action takes, their messages, the removal of an appeal copy and the guides of a lot that the
// lot-wide automatic receipt walks. The form (frmFaturaGuias) shows the messages and opens the
// windows; the receipts themselves are RecebimentoGuiaGravacao.
#include <QList>
#include <QString>
#include <QVariantMap>
#include <QtGlobal>

class DbConnection;

namespace FaturaGuias {

inline const QString kCaptionRecurso = QStringLiteral("DORMIAN");
inline const QString kEsperaCarregando = QStringLiteral("Carregando ...");
inline const QString kEsperaPesquisa = QStringLiteral("Pesquisa em andamento ...");
inline const QString kEsperaGerandoRecurso = QStringLiteral("Gerando guia de recurso ...");
inline const QString kEsperaRemovendoRecurso = QStringLiteral("Removendo guia de recurso ...");

inline const QString kMsgNaoRealizada =
    QStringLiteral("Para faturar esta guia a consulta ou o exame devem estar com o status de realizado.");
inline const QString kMsgRecursoSemLoteFinalizado =
    QStringLiteral("Para gerar a guia de recurso, esta guia deve estar em um lote que ja foi FINALIZADO");
inline const QString kMsgRecursoHonorario =
    QStringLiteral("Guia de Honorários não gera guia de recurso, para faturar favor gerar uma nova.");
inline const QString kMsgRecursoFalha = QStringLiteral("Não foi possível gerar a conta de recurso.");
inline const QString kMsgRecursoExiste = QStringLiteral("Ja existe uma conta de recurso gerada para este atendimento.");
inline const QString kMsgRecursoEmLote =
    QStringLiteral("Esta guia de recurso esta em lote, para remover será necessário retirá-la do lote.");
inline const QString kPerguntaRemoverRecurso = QStringLiteral("Remover esta guia de recurso?");
inline const QString kMsgGuiaSemLote = QStringLiteral("Esta guia não está em um lote");
inline const QString kLogRemoveuRecurso = QStringLiteral("Removeu a guia de recurso.");

// The receipts (manual and automatic) take ordinary, appeal and fee guides ("O", "Q", "U", "H").
bool recebivel(const QVariantMap &linha);
// An appeal copy ("Q", "U", "N") may be removed.
bool ehRecurso(const QVariantMap &linha);
// The guide is in a lot.
bool emLote(const QVariantMap &linha);

// Removes (cancels, "E") the clinic's appeal copy while it is in no lot, with its log line on top,
// in one conditional statement: false when it was put into a lot meanwhile (or is not the
// clinic's appeal copy); nothing is written then.
bool removeRecurso(DbConnection &conn, qint64 cliId, const QString &usuario, qint64 guId);

// The clinic's guides of a lot that the lot-wide receipt walks (not cancelled), by key, with their
// GuID and GuRegTipo, whatever charge kind the worklist shows.
QList<QVariantMap> guiasDoLote(DbConnection &conn, qint64 cliId, qint64 idLote);

} // namespace FaturaGuias
