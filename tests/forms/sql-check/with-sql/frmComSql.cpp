// A form that reaches the database in every way the check knows; each line below is reported.
#include "SqlComando.h"
#include <QSqlQuery>

void TComSql::Atualiza()
{
    ds->setSql("SELECT Pac_Nome FROM Cad_Paciente WHERE Cli_ID = :cli");
    comando.exec(
        "UPDATE Cad_Paciente SET Pac_Nome = :nome");
}
