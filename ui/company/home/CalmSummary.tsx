// With the sidebar, a home without any card: everything is calm, the three
// things the owner watches, and the ways to start something.

import { useFrame } from "../../core/frame/frame-context";
import { view } from "../../core/frame/views";
import { homeTexts } from "./home-texts";

const t = homeTexts.calm;

export interface CalmSummaryProps {
  readonly newRequests: number;
  readonly invoiceToTakeUp: boolean;
  readonly toApprove: number;
}

function Line({ calm, text }: { readonly calm: boolean; readonly text: string }) {
  return (
    <li className="calm__line">
      <span className={calm ? "calm__dot calm__dot--ok" : "calm__dot calm__dot--pending"} aria-hidden="true" />
      {text}
    </li>
  );
}

export function CalmSummary({ newRequests, invoiceToTakeUp, toApprove }: CalmSummaryProps) {
  const frame = useFrame();
  const allCalm = newRequests === 0 && !invoiceToTakeUp && toApprove === 0;
  return (
    <section className="calm">
      {allCalm && <p className="calm__title">{t.upToDate}</p>}
      <ul className="calm__lines">
        <Line calm={newRequests === 0} text={t.requests(newRequests)} />
        <Line calm={!invoiceToTakeUp} text={t.invoices(invoiceToTakeUp)} />
        <Line calm={toApprove === 0} text={t.approvals(toApprove)} />
      </ul>
      <h2 className="calm__next">{t.next}</h2>
      <div className="button-row">
        <button type="button" className="button button--primary" onClick={() => void frame.newQuote()}>
          {t.newQuote}
        </button>
        <button type="button" className="button" onClick={() => frame.navigate(view("devis-dictee", {}))}>
          {t.dictate}
        </button>
        <button type="button" className="button" onClick={() => frame.navigate(view("client-nouveau"))}>
          {t.newClient}
        </button>
      </div>
    </section>
  );
}
