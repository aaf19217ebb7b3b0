#pragma once
// Copies a surgeon's 3.x fee guide into a new guide for another professional and degree, each
// line re-priced by the operator's percentage for that degree. The header, its lines, the total
// and the number are written in one transaction guard: the new key is the insert's own
// (LAST_INSERT_ID), so two copies made in the same second never share lines, and a failure leaves
// nothing. The tag Hon_Hash (MD5 of clinic, patient and the moment) is still written.
#include <QDateTime>
#include <QString>

class DbConnection;

namespace HonorarioReplicacao {

struct Destino
{
    qint64 medId = 0;
    QString medNome;
    QString grauTexto; // the degree list's text ("01 Primeiro Auxiliar")
    QString codOpCpf;  // as typed, may be empty
};

// The checks before the copy, in order; the first failing message, or empty.
// grauLinhaAtual: Grau_ID of the source's current line (none when the guide has no lines).
QString verifica(const QString &grauLinhaAtual, bool temLinhas, const Destino &d);

// Hon_Hash: MD5 (lower-case hexadecimal) of the clinic, the patient and the moment as text.
QString etiqueta(qint64 cliId, qint64 pacCodigo, const QDateTime &momento);

struct Resultado
{
    qint64 novaGuia = 0; // 0 when nothing was written
    QString falha;       // the message to show (error icon) when nothing was written
};

// Throws nothing of the database: a failed statement is a falha, with nothing left behind.
Resultado replica(DbConnection &conn, qint64 cliId, qint64 honCodigo, const Destino &d);

QString mensagemNaoCirurgiao();
QString mensagemProfissional();
QString mensagemGrau();
QString mensagemFalhaGuia();
QString mensagemFalhaConta();
QString mensagemReplicada();

} // namespace HonorarioReplicacao
