// The same through Qt's lower-case headers and with SQL in lower or mixed case: both includes and
// every statement are reported (the one split over two literals at its FROM line), and so are Qt's
// header named through another path and the SQL setter named without a dataset before it.
#include <qsqlquery.h>
#include <QtSql/qsqldatabase.h>

void TSqlMinusculo::Atualiza()
{
    QSqlQuery q;
    q.exec("select pac_nome, pac_cpf from cad_paciente where cli_id = 1");
    q.exec("Update cad_paciente set pac_nome = 'x' where pac_id = 2");
    q.exec("delete from cad_paciente");
    q.exec("insert into cad_paciente (pac_nome) values ('y')");
    q.exec("call sp_retornalistaespera(1)");
    q.exec("select pac_nome "
           "from cad_paciente where cli_id = 1");
    std::invoke(&Dataset::setSql, *ds, QStringLiteral("sem texto"));
    ds.
        setSql(QStringLiteral("sem texto"));
    q.exec("call sp_retornalistaespera (1)");
}
#include <qt6/QtSql/qsqldatabase.h>
