// A form that shows what its area reads and hands back what changed: nothing is reported, not
// even words that only look like SQL.
#include "PacientesConsultas.h"

void TSemSql::Atualiza()
{
    const auto linhas = PacientesConsultas::porNome(Session.cliId(), edtNome->text());
    lblAviso->setText("Selecione o paciente; UPDATE e SELECT em maiúsculas no meio do texto passam.");
    grade->setRows(linhas);
}
