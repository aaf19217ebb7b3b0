// A form that shows what its area reads and hands back what changed: nothing is reported, not
// even words that only look like SQL.
#include "PacientesConsultas.h"

void TSemSql::Atualiza()
{
    const auto linhas = PacientesConsultas::porNome(Session.cliId(), edtNome->text());
    lblAviso->setText("Selecione o paciente; UPDATE e SELECT em maiúsculas no meio do texto passam.");
    lblDica->setText("select (a lista de escolha) e update (atualização) são palavras, não comandos.");
    lblNovidade->setText("Update disponível: clique em Atualizar.");
    lblCampo->setText("Set de instrumentos, call center e delete: termos do dia a dia.");
    grade->setRows(linhas);
}

void TSemSql::Contato()
{
    lblContato->setText("Call center (11) 4004-0000");
    lblHorario->setText("Call us (11) 4004-0000, select a time, update your record.");
}
