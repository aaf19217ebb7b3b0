#pragma once
// What the login asks the server outside the session's rows: the clinic connection opened and
// closed, the server's clock, and the record of a login.
#include <QString>
#include <QTime>
#include <QVariant>

class DbConnection;

namespace LoginServidor {

void conecta(DbConnection &conn);
void desconecta(DbConnection &conn);

// The server's time of day (sp_retornadatahoraservidor's HoraServidor); invalid when it gives none.
QTime horaServidor(DbConnection &conn);

// A login as sp_registralogwindows records it.
struct RegistroLogin
{
    QVariant clinica;
    QString tipoAcesso;
    qint64 matricula = 0;
    QString nome;
    QString ipLocal;
    QString ipRemoto;
    QString nomeComputador;
    QString versaoSO;
    QString versaoApp;
};
void registraLogin(DbConnection &conn, const RegistroLogin &registro);

} // namespace LoginServidor
