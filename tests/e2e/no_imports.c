/* An image that imports nothing: the import check must not take it for a
   program that imports only allowed libraries. */
int start(void)
{
    return 0;
}
