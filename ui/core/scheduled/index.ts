// Scheduled actions and undo: operations with outside or legal effect wait
// five seconds in a bar with "Annuler" before they run.
//
// The frame mounts the provider once, around the views, and the bar once:
//
//   <ScheduledActionsProvider api={client} showToast={showToast} bumpRefresh={bumpRefresh}
//     errorMessage={errorMessage} openView={navigate} updateOpenView={patchView} layout={layoutMode}>
//     {view}
//     <ScheduledActionsBar toast={toast} />
//   </ScheduledActionsProvider>
//
// A view schedules an operation with its row of `scheduledOperations` and
// reads back what is pending:
//
//   const { schedule, pending } = useScheduledActions();
//   schedule(scheduledOperations.quoteAcceptance.entry({ quoteId, run: () => accept(quoteId) }));
//   pending.quoteAcceptance(quoteId);
//
// See docs/scheduled-actions.md.

export type {
  EmailedRecord,
  ErrorContext,
  HeldSend,
  HeldSendEntry,
  HeldSendType,
  LastEmail,
  LocalTask,
  ScheduledEntry,
  ScheduleRequest,
  ToastTone,
} from "./entries";
export {
  type HeldRow,
  type InvoiceTaskKind,
  idPrefixes,
  invoiceTaskId,
  scheduledOperations,
  type TaskImpl,
  type TaskRow,
} from "./operations";
export { invoiceProgress, type PendingIndications, pendingIndications } from "./pending";
export {
  cancelButtonText,
  DEFAULT_LABEL,
  isPending,
  type QueueEntry,
  type QueueState,
  remainingSeconds,
  SCHEDULE_DELAY_MS,
  TICK_MS,
} from "./queue";
export { QueueStore } from "./queue-store";
export {
  ScheduledActionsBar,
  type ScheduledActionsBarProps,
  type ScheduledActionsHandle,
  ScheduledActionsProvider,
  type ScheduledActionsProviderProps,
  useScheduledActions,
} from "./ScheduledActionsProvider";
export {
  type BarLayout,
  type BarToast,
  type ClockSource,
  CountdownBar,
  ScheduledBarView,
} from "./ScheduledBar";
export {
  type FreshRecord,
  invoiceViewFor,
  ScheduledActions,
  type ScheduledActionsDeps,
  type SendViewRecord,
} from "./scheduled-actions";
export type { ScheduledActionsApi } from "./service";
export { invoiceProgressTexts, scheduledTexts } from "./texts";
export { type ScheduledQueueHandle, type ScheduledQueueOptions, useScheduledQueue } from "./useScheduledQueue";
